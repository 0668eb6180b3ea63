// Moves and portals: where a piece may step, how it leaves through a border
// opening and comes back in at the opposite one, the pieces' steps by
// direction word, and the cat's step along its search.

#include "core/c_game.h"
#include "core/globals.h"
#include "platform/testing/doubles.h"
#include "support/core_fakes.h"

#include <QRegularExpression>
#include <QTest>
#include <memory>

using globals::eMazeDirection;

Q_DECLARE_METATYPE(MazePosition)

namespace {

// R = 8, C = 7; the maze's top border is row 2.
const QStringList kMaze = coretest::withHeader({
    "###.###",  // 2
    "#.....#",  // 3
    "#.#.#.#",  // 4
    ".......",  // 5
    "#.....#",  // 6
    "###.###",  // 7
});

// Portal values chosen apart so that each landing cell tells which rule ran.
void setPortals()
{
    globals::portalUp = 1;     // a step down out of the board lands at (3, 1)
    globals::portalDown = 4;   // a step up out of the board lands at (6, 4)
    globals::portalLeft = 4;   // a step right out of the board lands at (4, 1)
    globals::portalRight = 6;  // a step left out of the board lands at (6, 5)
}

// Each line as "<category> <kind>: <text>".
QStringList g_messages;
void recordMessage(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    const char *kind = type == QtDebugMsg ? "debug" : "other";
    g_messages.append(QStringLiteral("%1 %2: %3").arg(QLatin1String(context.category), QLatin1String(kind), text));
}

} // namespace

class TestCoreMoves : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void moveTest_data();
    void moveTest();
    void stalePortalRefusesTheStep_data();
    void stalePortalRefusesTheStep();
    void portalLandingIsNotTestedForAWall();

    void pieceSteps_data();
    void pieceSteps();
    void stepOntoTheOtherPiece();

    void catStepAlongTheSearch_data();
    void catStepAlongTheSearch();

private:
    std::shared_ptr<c_game> playBoard(MazePosition mouse, MazePosition cat);
};

void TestCoreMoves::init()
{
    globals::resetToDefaults();
    globals::wdwGameIsOpen = true;
    coretest::useMaze(kMaze);
    setPortals();
}

void TestCoreMoves::cleanup()
{
    globals::resetToDefaults();
}

std::shared_ptr<c_game> TestCoreMoves::playBoard(MazePosition mouse, MazePosition cat)
{
    return std::make_shared<c_game>(coretest::useMaze(kMaze), mouse[0], mouse[1], cat[0], cat[1],
                                    eMazeDirection::none);
}

// ---- The move test ------------------------------------------------------------------------

void TestCoreMoves::moveTest_data()
{
    QTest::addColumn<MazePosition>("target");
    QTest::addColumn<bool>("allowed");
    QTest::addColumn<MazePosition>("landing");
    QTest::newRow("open cell") << MazePosition{3, 1} << true << MazePosition{3, 1};
    QTest::newRow("wall") << MazePosition{4, 2} << false << MazePosition{4, 2};
    QTest::newRow("border wall") << MazePosition{2, 0} << false << MazePosition{2, 0};
    QTest::newRow("an opening itself") << MazePosition{5, 0} << true << MazePosition{5, 0};
    QTest::newRow("left of the board") << MazePosition{5, -1} << true << MazePosition{6, 5};
    QTest::newRow("left of the board, any row") << MazePosition{3, -1} << true << MazePosition{6, 5};
    QTest::newRow("right of the board") << MazePosition{5, 7} << true << MazePosition{4, 1};
    QTest::newRow("above row 2 (header row 1)") << MazePosition{1, 3} << true << MazePosition{6, 4};
    QTest::newRow("far above") << MazePosition{-4, 2} << true << MazePosition{6, 4};
    QTest::newRow("below the board") << MazePosition{8, 3} << true << MazePosition{3, 1};
    QTest::newRow("left and above: the row rule first") << MazePosition{1, -1} << true << MazePosition{6, 5};
    QTest::newRow("right and below: the row rule first") << MazePosition{8, 7} << true << MazePosition{4, 1};
}

void TestCoreMoves::moveTest()
{
    QFETCH(MazePosition, target);
    QFETCH(bool, allowed);
    QFETCH(MazePosition, landing);
    const auto board = playBoard({3, 3}, {6, 3});
    // One rule for both pieces.
    for (const bool mouse : {true, false}) {
        qint64 row = target[0];
        qint64 column = target[1];
        const bool answer = mouse ? board->mouseCanMoveTo(row, column) : board->catCanMoveTo(row, column);
        QCOMPARE(answer, allowed);
        QCOMPARE((MazePosition{row, column}), landing);
    }
}

void TestCoreMoves::stalePortalRefusesTheStep_data()
{
    QTest::addColumn<QString>("portal");
    QTest::addColumn<qint64>("value");
    QTest::addColumn<MazePosition>("from");
    QTest::addColumn<QString>("word");
    QTest::newRow("right portal row below the grid") << "right" << qint64(12) << MazePosition{5, 0} << "LEFT";
    QTest::newRow("left portal row below the grid") << "left" << qint64(8) << MazePosition{5, 6} << "RIGHT";
    QTest::newRow("bottom portal column beyond the grid") << "down" << qint64(7) << MazePosition{2, 3} << "UP";
    QTest::newRow("top portal column beyond the grid") << "up" << qint64(25) << MazePosition{7, 3} << "DOWN";
    QTest::newRow("negative portal value") << "up" << qint64(-1) << MazePosition{7, 3} << "DOWN";
}

void TestCoreMoves::stalePortalRefusesTheStep()
{
    QFETCH(QString, portal);
    QFETCH(qint64, value);
    QFETCH(MazePosition, from);
    QFETCH(QString, word);
    // A value left over from an earlier, bigger level.
    if (portal == "right")
        globals::portalRight = value;
    else if (portal == "left")
        globals::portalLeft = value;
    else if (portal == "down")
        globals::portalDown = value;
    else
        globals::portalUp = value;
    const auto board = playBoard(from, from);

    QTest::ignoreMessage(QtDebugMsg, QRegularExpression("^\\d+$"));
    board->myMouse->move(word, *board);
    board->myCat->move(word, *board);
    QCOMPARE((MazePosition{board->getMouseRow(), board->getMouseColumn()}), from);
    QCOMPARE((MazePosition{board->getCatRow(), board->getCatColumn()}), from);
}

void TestCoreMoves::portalLandingIsNotTestedForAWall()
{
    // Openings come in facing pairs in every shipped level, and the cell just
    // inside the far opening is taken as the level has it, wall or not.
    globals::portalRight = 4;  // a step left out of the board lands at (4, 5)
    auto board = playBoard({5, 0}, {6, 3});
    board->getLab()->set(4, 5, true);
    qint64 row = 5;
    qint64 column = -1;
    QVERIFY(board->mouseCanMoveTo(row, column));
    QCOMPARE((MazePosition{row, column}), (MazePosition{4, 5}));
}

// ---- Piece steps -----------------------------------------------------------------------------

void TestCoreMoves::pieceSteps_data()
{
    QTest::addColumn<bool>("mouse");
    QTest::addColumn<MazePosition>("from");
    QTest::addColumn<QString>("word");
    QTest::addColumn<MazePosition>("to");
    QTest::addColumn<qint64>("orientation");
    for (const bool mouse : {true, false}) {
        const char *piece = mouse ? "mouse" : "cat";
        QTest::addRow("%s right onto an open cell", piece) << mouse << MazePosition{3, 1} << "RIGHT" << MazePosition{3, 2} << qint64(90);
        QTest::addRow("%s down onto an open cell", piece) << mouse << MazePosition{3, 1} << "DOWN" << MazePosition{4, 1} << qint64(180);
        QTest::addRow("%s up against a wall turns only", piece) << mouse << MazePosition{5, 2} << "UP" << MazePosition{5, 2} << qint64(0);
        QTest::addRow("%s left against a wall turns only", piece) << mouse << MazePosition{3, 1} << "LEFT" << MazePosition{3, 1} << qint64(270);
        QTest::addRow("%s out of the left opening", piece) << mouse << MazePosition{5, 0} << "LEFT" << MazePosition{6, 5} << qint64(270);
        QTest::addRow("%s out of the right opening", piece) << mouse << MazePosition{5, 6} << "RIGHT" << MazePosition{4, 1} << qint64(90);
        QTest::addRow("%s up out of row 2", piece) << mouse << MazePosition{2, 3} << "UP" << MazePosition{6, 4} << qint64(0);
        QTest::addRow("%s down out of the last row", piece) << mouse << MazePosition{7, 3} << "DOWN" << MazePosition{3, 1} << qint64(180);
        // A word that names no direction: no step, the facing of a new piece stays.
        QTest::addRow("%s unknown word", piece) << mouse << MazePosition{3, 1} << "NORTH" << MazePosition{3, 1} << qint64(mouse ? 90 : 270);
    }
}

void TestCoreMoves::pieceSteps()
{
    QFETCH(bool, mouse);
    QFETCH(MazePosition, from);
    QFETCH(QString, word);
    QFETCH(MazePosition, to);
    QFETCH(qint64, orientation);
    const auto board = mouse ? playBoard(from, {6, 3}) : playBoard({6, 3}, from);

    g_messages.clear();
    const QtMessageHandler previous = qInstallMessageHandler(recordMessage);
    if (mouse)
        board->myMouse->move(word, *board);
    else
        board->myCat->move(word, *board);
    qInstallMessageHandler(previous);

    if (mouse) {
        QCOMPARE((MazePosition{board->getMouseRow(), board->getMouseColumn()}), to);
        QCOMPARE(board->myMouse->orientation, orientation);
        // The mouse logs its facing on every step, allowed or refused, as a
        // debug line of the game's own category.
        QCOMPARE(g_messages, QStringList{QStringLiteral("purrow debug: %1").arg(orientation)});
        QCOMPARE((MazePosition{board->getCatRow(), board->getCatColumn()}), (MazePosition{6, 3}));
    } else {
        QCOMPARE((MazePosition{board->getCatRow(), board->getCatColumn()}), to);
        QCOMPARE(board->myCat->orientation, orientation);
        QVERIFY(g_messages.isEmpty());
        QCOMPARE((MazePosition{board->getMouseRow(), board->getMouseColumn()}), (MazePosition{6, 3}));
    }
}

void TestCoreMoves::stepOntoTheOtherPiece()
{
    coretest::InstalledWindows windows;
    const auto board = playBoard({5, 2}, {5, 3});
    QTest::ignoreMessage(QtDebugMsg, "90");
    board->myMouse->move(QStringLiteral("RIGHT"), *board);
    QCOMPARE(board->getMouseColumn(), 3);
    // The mouse is not caught by walking onto the cat: only a cat step tests.
    QVERIFY(windows.log.isEmpty());
    QVERIFY(!globals::gamePaused);

    board->myCat->move(QStringLiteral("LEFT"), *board);
    QCOMPARE(board->getCatColumn(), 2);
}

// ---- The cat's step along its search ------------------------------------------------------

void TestCoreMoves::catStepAlongTheSearch_data()
{
    QTest::addColumn<eMazeDirection>("direction");
    QTest::addColumn<MazePosition>("to");
    QTest::addColumn<qint64>("orientation");
    QTest::newRow("up") << eMazeDirection::up << MazePosition{4, 3} << qint64(0);
    QTest::newRow("right") << eMazeDirection::right << MazePosition{5, 4} << qint64(90);
    QTest::newRow("down") << eMazeDirection::down << MazePosition{6, 3} << qint64(180);
    QTest::newRow("left") << eMazeDirection::left << MazePosition{5, 2} << qint64(270);
    QTest::newRow("none changes nothing") << eMazeDirection::none << MazePosition{5, 3} << qint64(45);
}

void TestCoreMoves::catStepAlongTheSearch()
{
    QFETCH(eMazeDirection, direction);
    QFETCH(MazePosition, to);
    QFETCH(qint64, orientation);
    const auto board = playBoard({3, 1}, {5, 3});
    board->myCat->orientation = 45;
    board->WithMoveCatGame(direction);
    QCOMPARE((MazePosition{board->getCatRow(), board->getCatColumn()}), to);
    QCOMPARE(board->myCat->orientation, orientation);
    QCOMPARE((MazePosition{board->getMouseRow(), board->getMouseColumn()}), (MazePosition{3, 1}));
}

QTEST_GUILESS_MAIN(TestCoreMoves)
#include "test_core_moves.moc"
