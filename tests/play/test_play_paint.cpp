// The play window: the frames of both canvases, the search overlay and the repaint tick.

#include "core/c_game.h"
#include "core/globals.h"
#include "core/surface.h"
#include "platform/timer.h"
#include "play/wdwgame.h"
#include "support/playfixture.h"

#include <QImage>
#include <QPainter>
#include <QTest>

using playtest::PlayBench;
using Mode = platform::GameTimer::RunMode;
using playtest::indexOfDrawing;

// Each private slot runs as one Qt Test case, and a slot ending in _data only supplies the rows
// for the slot of the same name. Every case builds its own PlayBench and opens the window through
// it.
class TestPlayPaint : public QObject {
    Q_OBJECT
private slots:
    void frameIsPaintedWithTheBackgroundFirst();
    void lowerCanvasShowsTheWindowWhereNothingIsDrawn();
    void mouseIsDrawnOverTheCatAndTheEffectOverBoth();
    void levelBoxFollowsThePhaseOfTheGame_data();
    void levelBoxFollowsThePhaseOfTheGame();
    void searchOverlayShowsOnTheNextFrameOnly();
    void repaintTimerPaintsOnlyWhatChanged();
};

void TestPlayPaint::frameIsPaintedWithTheBackgroundFirst()
{
    PlayBench bench({playtest::corridorLevel()});
    wdwGame *window = bench.open();
    // The surface takes the canvas size, so the whole-surface rectangle checked at the first
    // operation is the canvas rectangle.
    RecordingSurface surface(window->myCanvas()->width(), window->myCanvas()->height());
    window->myCanvas_Paint(surface);
    QVERIFY(!surface.ops.isEmpty());
    const RecordingSurface::Op &first = surface.ops.first();
    QCOMPARE(first.kind, RecordingSurface::Kind::fillRect);
    QCOMPARE(first.color, QColor(0, 0, 0));
    QCOMPARE(first.rect, QRectF(0, 0, surface.width(), surface.height()));
    // A real frame into an image paints the walls over the black field.
    QImage image(window->myCanvas()->size(), QImage::Format_ARGB32_Premultiplied);
    // A transparent start means any pixel the frame leaves unpainted would read alpha 0 at the
    // check below.
    image.fill(Qt::transparent);
    {
        // The painter lives in its own scope so it ends before the image is read.
        QPainter painter(&image);
        QPainterSurface real(painter, image.width(), image.height());
        window->myCanvas_Paint(real);
    }
    QCOMPARE(image.pixelColor(0, 0).alpha(), 255);
    RecordingSurface lower(100, 100);
    // The lower canvas's own paint handler draws nothing: the window behind it is what shows
    // there.
    window->myCanvas_layer0_Paint(lower);
    QVERIFY(lower.ops.isEmpty());
}

void TestPlayPaint::lowerCanvasShowsTheWindowWhereNothingIsDrawn()
{
    // A small maze: the play field covers only the middle of the lower canvas.
    PlayBench bench({playtest::corridorLevel()});
    wdwGame *window = bench.open();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    const QImage shown = window->centralWidget()->grab().toImage();
    // The point sits three pixels into the lower canvas. The next check makes sure it lies outside
    // the play field, or the grey test would be reading the upper canvas.
    const QPoint corner = window->myCanvas_layer0()->geometry().topLeft() + QPoint(3, 3);
    QVERIFY(!window->myCanvas()->geometry().contains(corner));
    // Pixels come from a grab of the central widget, so they show what both canvases and the
    // window together put on screen.
    QCOMPARE(shown.pixelColor(corner), QColor(0x64, 0x64, 0x64));
    const QPoint field = window->myCanvas()->geometry().topLeft() + QPoint(1, 1);
    QCOMPARE(shown.pixelColor(field).rgb(), globals::gameWallColor.rgb());
}

void TestPlayPaint::mouseIsDrawnOverTheCatAndTheEffectOverBoth()
{
    PlayBench bench({playtest::corridorLevel()});
    wdwGame *window = bench.open();
    const auto board = window->game();
    // Putting the mouse on the cat's cell makes the two pictures overlap, so the order they are
    // painted in decides what is seen.
    board->setMouse({board->getCatRow(), board->getCatColumn()});
    board->myMouse->vanishEffect();
    globals::magicEffectFrameIndex = 3;
    window->vanishEffect = true;
    // Each piece is first drawn alone into its own recording. That recording is then the pattern
    // that indexOfDrawing looks for inside the whole frame, and a missing pattern gives -1.
    RecordingSurface cat, mouse, effect, frame;
    board->myCat->draw(cat);
    board->myMouse->draw(mouse);
    board->myMouse->drawMagicEffect(effect);
    window->myCanvas_Paint(frame);
    const qsizetype catAt = indexOfDrawing(frame, cat);
    const qsizetype mouseAt = indexOfDrawing(frame, mouse);
    const qsizetype effectAt = indexOfDrawing(frame, effect);
    QVERIFY(catAt >= 0);
    QVERIFY(mouseAt > catAt);
    QVERIFY(effectAt > mouseAt);

    // Once no mouse is left only the effect is drawn over the cat.
    globals::gameMices = 0;
    // The recording is emptied, so the second search cannot match operations left over from the
    // first frame.
    frame.clear();
    window->myCanvas_Paint(frame);
    QCOMPARE(indexOfDrawing(frame, mouse), qsizetype(-1));
    QVERIFY(indexOfDrawing(frame, effect) > indexOfDrawing(frame, cat));
}

void TestPlayPaint::levelBoxFollowsThePhaseOfTheGame_data()
{
    // Each row sets whether the cat's timer runs, the pause flag and the paw blink, and names the
    // one picture expected in the frame.
    QTest::addColumn<bool>("catRunning");
    QTest::addColumn<bool>("paused");
    QTest::addColumn<bool>("paw");
    QTest::addColumn<QString>("shows");
    QTest::newRow("before the first key") << false << false << true << "level";
    QTest::newRow("countdown or catch") << true << true << true << "level";
    QTest::newRow("cat running, paw on") << true << false << true << "paw";
    QTest::newRow("cat running, paw off") << true << false << false << "nothing";
}

void TestPlayPaint::levelBoxFollowsThePhaseOfTheGame()
{
    QFETCH(bool, catRunning);
    QFETCH(bool, paused);
    QFETCH(bool, paw);
    QFETCH(QString, shows);
    PlayBench bench({playtest::corridorLevel(), playtest::loopLevel()});
    // Level 2 matches the number passed to paintLevelText below, so the recorded level box is the
    // one the frame itself would draw.
    globals::gameLevel = 2;
    wdwGame *window = bench.open();
    // The hunter timer's run mode is what marks the cat as running. It is Off before the first key
    // and Multiple once the cat hunts.
    window->hunterTimer().setRunMode(catRunning ? Mode::Multiple : Mode::Off);
    globals::gamePaused = paused;
    globals::showPaw = paw;
    RecordingSurface level, pawPicture, frame;
    window->game()->paintLevelText(level, 2);
    window->game()->paintPaw(pawPicture);
    window->myCanvas_Paint(frame);
    // Both comparisons check presence as well as absence. For example, the row "cat running, paw
    // off" expects neither the level box nor the paw in the frame.
    QCOMPARE(indexOfDrawing(frame, level) >= 0, shows == QLatin1String("level"));
    QCOMPARE(indexOfDrawing(frame, pawPicture) >= 0, shows == QLatin1String("paw"));
}

void TestPlayPaint::searchOverlayShowsOnTheNextFrameOnly()
{
    PlayBench bench({playtest::corridorLevel()});
    wdwGame *window = bench.open();
    globals::highlightedCells = QHash<QString, QColor>{{QStringLiteral("3,4"), QColor(Qt::red)},
                                                       {QStringLiteral("5,2"), QColor(Qt::green)}};
    RecordingSurface frame;
    window->myCanvas_Paint(frame);
    // Painting a frame uses up the overlay: afterwards highlightedCells holds no value, so the
    // overlay shows on that one frame.
    QVERIFY(!globals::highlightedCells.has_value());
    // Tile 16, wall 2, snack 4: the squares sit 6 pixels into their cells.
    QList<RecordingSurface::Op> squares;
    // The highlight squares are picked out by their 11 by 11 size among all the filled rectangles.
    for (const RecordingSurface::Op &op : frame.ofKind(RecordingSurface::Kind::fillRect))
        if (op.rect.size() == QSizeF(11, 11))
            squares << op;
    QCOMPARE(squares.size(), 2);
    for (const RecordingSurface::Op &square : squares) {
        if (square.color == QColor(Qt::red))
            QCOMPARE(square.rect.topLeft(), QPointF(3 * 16 + 6, 4 * 16 + 6));
        else
            QCOMPARE(square.rect.topLeft(), QPointF(5 * 16 + 6, 2 * 16 + 6));
    }
    // They come last, over the board.
    QCOMPARE(frame.ops.last().rect.size(), QSizeF(11, 11));
    // A second frame with no overlay set must contain no 11 by 11 fill.
    frame.clear();
    window->myCanvas_Paint(frame);
    for (const RecordingSurface::Op &op : frame.ofKind(RecordingSurface::Kind::fillRect))
        QVERIFY(op.rect.size() != QSizeF(11, 11));
}

namespace {
// This event filter counts the paint events of the widget it watches. It returns false, so the
// canvas still receives and handles each event.
class PaintCounter : public QObject {
public:
    int paints = 0;
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};
} // namespace

void TestPlayPaint::repaintTimerPaintsOnlyWhatChanged()
{
    PlayBench bench({playtest::corridorLevel()});
    wdwGame *window = bench.open();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    PaintCounter counter;
    window->myCanvas()->installEventFilter(&counter);
    // Posted events are sent and then processed, so pending update() requests turn into paint
    // events. The lambda returns the count since the last call and resets it.
    const auto settle = [&] {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        const int paints = counter.paints;
        counter.paints = 0;
        return paints;
    };
    // A full update first proves the counter sees paints and leaves the canvas freshly painted
    // before the counts that follow.
    window->myCanvas()->update();
    QVERIFY(settle() > 0);
    // Nothing changed: no paint.
    window->gameTimer().fire();
    QCOMPARE(settle(), 0);
    // The cat steps (the cat step asks for no paint of its own): painted.
    window->hunterTimer().setRunMode(Mode::Multiple);
    window->hunterTimer_Action();
    // The cat step on its own produces no paint; only the game tick after it repaints the change.
    QCOMPARE(settle(), 0);
    window->gameTimer().fire();
    QVERIFY(settle() > 0);
    window->gameTimer().fire();
    // A second tick with nothing new paints nothing.
    QCOMPARE(settle(), 0);
    // The paw's blink alone is a change too.
    globals::showPaw = !globals::showPaw;
    window->gameTimer().fire();
    QVERIFY(settle() > 0);
    // A search overlay is always painted.
    globals::highlightedCells = QHash<QString, QColor>{{QStringLiteral("1,3"), QColor(Qt::red)}};
    window->gameTimer().fire();
    QVERIFY(settle() > 0);
    // The tick that painted the overlay also consumed it.
    QVERIFY(!globals::highlightedCells.has_value());
    // The counter is a local object, so the filter comes off before it goes out of scope.
    window->myCanvas()->removeEventFilter(&counter);
}

QTEST_MAIN(TestPlayPaint)
#include "test_play_paint.moc"
