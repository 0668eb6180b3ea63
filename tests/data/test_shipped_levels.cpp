// The shipped levels, the level database and level files the build makes from
// them, and the level rules themselves.

#include "levelcheck.h"
#include "platform/lineend.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QSize>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include <tuple>

namespace {

// The build supplies both folders: kLevelsDir holds the level sources, and kResourcesDir holds
// what the build makes from them, which is the database file and the Levels/ text files.
const QString kLevelsDir = QStringLiteral(PURROW_LEVELS_DIR);
const QString kResourcesDir = QStringLiteral(PURROW_RESOURCES_DIR);
// The number of numbered level files. The database must hold exactly this many rows, numbered 1 to
// 31, so a row inserted later gets 32.
constexpr int kLevelCount = 31;
// Every shipped level and every database row must be 31 columns by 23 rows.
constexpr int kColumns = 31;
constexpr int kRows = 23;

// Pads the id to three decimal digits: id 7 gives "level007.txt" and id 31 gives "level031.txt".
QString levelFileName(int id)
{
    return QStringLiteral("level%1.txt").arg(id, 3, 10, QLatin1Char('0'));
}

// Returns an empty array when the file cannot be opened, so a missing file and an empty file look
// the same to callers; shippedLevelFollowsTheRules reports both as "missing or empty".
QByteArray readBytes(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// The level text as the build ships it: platform line ends, none after the last row.
QString shippedText(const QString &fileName)
{
    // The source bytes are read as UTF-8 and normalised by levelTextFromSource, which turns CRLF
    // into \n and drops trailing line ends and blank lines, as sourceTextLosesTrailingLineEnds
    // shows.
    QString text = purrow::levelTextFromSource(QString::fromUtf8(readBytes(QDir(kLevelsDir).filePath(fileName))));
    // This runs after the normalisation, when only \n separates rows, so each row break becomes
    // exactly one platform line end and nothing follows the last row.
    text.replace(QLatin1Char('\n'), platform::lineEnd());
    return text;
}

// A small sound maze: the cat 12 steps from the mouse, an open room in the middle.
QStringList soundRows()
{
    // The maze is 11 columns by 7 rows and walled all round. Each broken case below changes one
    // row of it, so the rule under test is the one that trips.
    return {
        QStringLiteral("###########"),
        QStringLiteral("#M........#"),
        QStringLiteral("#.#######.#"),
        QStringLiteral("#.........#"),
        QStringLiteral("#.........#"),
        QStringLiteral("#........C#"),
        QStringLiteral("###########"),
    };
}

QString maze(const QStringList &rows)
{
    // Joins the rows with \n and adds nothing after the last row, because a trailing line end is a
    // reported problem of its own (see "trailing line end").
    return rows.join(QLatin1Char('\n'));
}

// The row index is 0-based while the checker's messages count from 1, so withRow(3, ...) is
// reported as "row 4".
QString withRow(int row, const QString &text)
{
    QStringList rows = soundRows();
    rows[row] = text;
    return maze(rows);
}

} // namespace

// Data-driven QTest slots: each _data slot fills a table, and the paired slot runs once per table
// row, reading its values with QFETCH.
class TestShippedLevels : public QObject
{
    Q_OBJECT

private slots:
    void brokenMazeIsCaught_data();
    void brokenMazeIsCaught();
    void soundMazePasses_data();
    void soundMazePasses();
    void sourceTextLosesTrailingLineEnds_data();
    void sourceTextLosesTrailingLineEnds();

    void shippedLevelFollowsTheRules_data();
    void shippedLevelFollowsTheRules();
    void shippedLevelsDiffer();

    void databaseHoldsEveryLevel();
    void databaseTableHasTheSevenColumns();
    void databaseNumbersNewRowsAndMatchesQuotedNumbers();
    void generatedTextMatchesSource_data();
    void generatedTextMatchesSource();
};

// Each row pairs a maze with a part of the message the checker must produce for it. Passing needs
// only that part among the reported problems.
void TestShippedLevels::brokenMazeIsCaught_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QSize>("shape");  // required columns x rows; 0 x 0 takes any
    QTest::addColumn<QString>("expected");

    // Removing index 1 from every row leaves 10 columns. It also removes the M in row 2, but the
    // extra problem this causes does not matter to the match.
    QStringList even = soundRows();
    for (QString &row : even)
        row.remove(1, 1);
    QTest::newRow("even width") << maze(even) << QSize() << "even width of 10";
    // Row 4 is one cell shorter than the 11-character first row.
    QTest::newRow("ragged line") << withRow(3, QStringLiteral("#........#")) << QSize()
                                 << "row 4 has 10 characters, the first row has 11";
    QTest::newRow("two mice") << withRow(3, QStringLiteral("#....M....#")) << QSize() << "2 starts for the mouse";
    QTest::newRow("no cat") << withRow(5, QStringLiteral("#.........#")) << QSize() << "no start for the cat";
    // Row 4 is open at its left end while its right end stays a wall.
    QTest::newRow("unpaired opening") << withRow(3, QStringLiteral("..........#")) << QSize()
                                      << "opening on the left border at row 4, column 1 has no partner";
    // The top-left corner cell is open.
    QTest::newRow("corner opening") << withRow(0, QStringLiteral(".##########")) << QSize()
                                    << "corner at row 1, column 1 is open";
    // The top and bottom rows each open at columns 4 and 6 (1-based), so every opening has a
    // partner and only the count per side trips.
    QTest::newRow("two openings on a side")
        << maze({QStringLiteral("###.#.#####"), QStringLiteral("#M........#"), QStringLiteral("#.#######.#"),
                 QStringLiteral("#.........#"), QStringLiteral("#.........#"), QStringLiteral("#........C#"),
                 QStringLiteral("###.#.#####")})
        << QSize() << "2 openings on the top border (columns 4, 6)";
    // The right end of row 3 is open, but the inner cell next to it (column 10) is a wall.
    QTest::newRow("opening into a wall")
        << maze({QStringLiteral("###########"), QStringLiteral("#M........#"), QStringLiteral("##########."),
                 QStringLiteral("#.........#"), QStringLiteral("#.........#"), QStringLiteral("#........C#"),
                 QStringLiteral("###########")})
        << QSize() << "opening at row 3, column 11 leads into the wall at row 3, column 10";
    // A single '#' in the middle of row 5 with open cells all round it.
    QTest::newRow("lone wall") << withRow(4, QStringLiteral("#....#....#")) << QSize()
                               << "without a wall next to them would not be drawn: row 5, column 6";
    // The walls enclose the open cell at row 5, column 6, so no path from the mouse reaches it.
    QTest::newRow("unreachable pocket")
        << maze({QStringLiteral("###########"), QStringLiteral("#M........#"), QStringLiteral("#.#######.#"),
                 QStringLiteral("#...###...#"), QStringLiteral("#...#.#...#"), QStringLiteral("#...###..C#"),
                 QStringLiteral("###########")})
        << QSize() << "1 open cell(s) cannot be reached from the mouse's start: row 5, column 6";
    // The sound maze plus one \n after the last row.
    QTest::newRow("trailing line end") << maze(soundRows()) + QLatin1Char('\n') << QSize()
                                       << "ends with a line end after the last row";
    // The mouse is at column 2 and the cat at column 5 of the same row: 3 steps apart, against the
    // 12 that soundRows just meets.
    QTest::newRow("cat too close")
        << maze({QStringLiteral("###########"), QStringLiteral("#M..C.....#"), QStringLiteral("#.#######.#"),
                 QStringLiteral("#.........#"), QStringLiteral("#.........#"), QStringLiteral("#.........#"),
                 QStringLiteral("###########")})
        << QSize() << "the cat starts only 3 step(s) from the mouse; at least 12 are needed";
    // The message names the character by its code point: 'x' is U+0078.
    QTest::newRow("unknown character") << withRow(3, QStringLiteral("#....x....#")) << QSize()
                                       << "unexpected character U+0078 at row 4, column 6";
    // The mouse is placed in the bottom border row.
    QTest::newRow("start on the border") << withRow(6, QStringLiteral("#####M#####")) << QSize()
                                         << "the mouse starts on the border";
    // The only case that gives a shape: the 11-column sound maze is held to 31 x 23.
    QTest::newRow("wrong size") << maze(soundRows()) << QSize(kColumns, kRows) << "11 columns wide instead of 31";
    // A null QString must still yield a problem rather than pass.
    QTest::newRow("empty") << QString() << QSize() << "the level is empty";
}

void TestShippedLevels::brokenMazeIsCaught()
{
    QFETCH(QString, text);
    QFETCH(QSize, shape);
    QFETCH(QString, expected);

    purrow::LevelCheckOptions options;
    // The shape's width and height become the required column and row counts.
    options.columns = shape.width();
    options.rows = shape.height();
    const QStringList problems = purrow::checkLevel(text, options);
    QVERIFY2(!problems.isEmpty(), "the broken maze passed");
    // A substring match lets each message carry extra detail. The || stops calling contains once a
    // match is found.
    bool found = false;
    for (const QString &problem : problems)
        found = found || problem.contains(expected);
    // On failure, lists every problem joined with " | " so the actual wording is visible.
    QVERIFY2(found, qPrintable(QStringLiteral("expected \"%1\" among: %2").arg(expected, problems.join(" | "))));
}

// Mazes the checker must accept: CRLF line ends, spaces as open cells, and paired openings on the
// left and right of one row.
void TestShippedLevels::soundMazePasses_data()
{
    QTest::addColumn<QString>("text");

    QTest::newRow("plain") << maze(soundRows());
    QString crlf = maze(soundRows());
    crlf.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    QTest::newRow("CRLF line ends") << crlf;
    QTest::newRow("spaces for open cells") << withRow(3, QStringLiteral("#         #"));
    QTest::newRow("left and right ways through")
        << maze({QStringLiteral("###########"), QStringLiteral("#M........#"), QStringLiteral("#########.#"),
                 QStringLiteral("..........."), QStringLiteral("#.#########"), QStringLiteral("#........C#"),
                 QStringLiteral("###########")});
    // The lower hall is only reached through the top and bottom openings, and
    // the cat exactly 12 steps away that way.
    QTest::newRow("hall reached through the border")
        << maze({QStringLiteral("#####.#####"), QStringLiteral("#.........#"), QStringLiteral("#.#######.#"),
                 QStringLiteral("#........M#"), QStringLiteral("###########"), QStringLiteral("#C........#"),
                 QStringLiteral("#####.#####")});
}

// Uses the default options, so no size is required. Any problem fails the row, and all problems
// are printed.
void TestShippedLevels::soundMazePasses()
{
    QFETCH(QString, text);
    const QStringList problems = purrow::checkLevel(text);
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QStringLiteral(" | "))));
}

// Trailing \n, trailing CRLF and trailing blank lines are all stripped, CRLF between rows becomes
// \n, and text without them comes back unchanged.
void TestShippedLevels::sourceTextLosesTrailingLineEnds_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("text");

    QTest::newRow("one newline") << "#.#\n#M#\n" << "#.#\n#M#";
    QTest::newRow("CRLF and blank lines") << "#.#\r\n#M#\r\n\r\n" << "#.#\n#M#";
    QTest::newRow("none") << "#.#\n#M#" << "#.#\n#M#";
}

void TestShippedLevels::sourceTextLosesTrailingLineEnds()
{
    QFETCH(QString, source);
    QFETCH(QString, text);
    QCOMPARE(purrow::levelTextFromSource(source), text);
}

// One row per numbered file, 1 to kLevelCount inclusive, plus noMoreLevels.txt, which has to meet
// the same rules and size.
void TestShippedLevels::shippedLevelFollowsTheRules_data()
{
    QTest::addColumn<QString>("fileName");
    for (int id = 1; id <= kLevelCount; ++id)
        QTest::newRow(qPrintable(levelFileName(id))) << levelFileName(id);
    QTest::newRow("noMoreLevels.txt") << QStringLiteral("noMoreLevels.txt");
}

void TestShippedLevels::shippedLevelFollowsTheRules()
{
    QFETCH(QString, fileName);
    const QByteArray bytes = readBytes(QDir(kLevelsDir).filePath(fileName));
    // An empty array means the file is missing or empty (see readBytes).
    QVERIFY2(!bytes.isEmpty(), qPrintable(fileName + QStringLiteral(" is missing or empty")));
    // Sources may hold only \n. Platform line ends are added later, as shippedText does.
    QVERIFY2(!bytes.contains('\r'), "level sources are stored with \\n line ends");

    purrow::LevelCheckOptions options;
    options.columns = kColumns;
    options.rows = kRows;
    // The source is normalised first, so the checker sees the text the build ships, and it is held
    // to 31 x 23.
    const QStringList problems = purrow::checkLevel(purrow::levelTextFromSource(QString::fromUtf8(bytes)), options);
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QStringLiteral("\n"))));
}

// Compares the numbered levels only; noMoreLevels.txt is not included.
void TestShippedLevels::shippedLevelsDiffer()
{
    QHash<QString, QString> seen;  // maze without its start cells -> file
    for (int id = 1; id <= kLevelCount; ++id) {
        QString walls = shippedText(levelFileName(id));
        // Turning M and C into '.' makes two levels with the same walls but different start cells
        // count as repeats. replace returns the string, so the two calls chain.
        walls.replace(QLatin1Char('M'), QLatin1Char('.')).replace(QLatin1Char('C'), QLatin1Char('.'));
        // For example, if level012.txt had the walls of level005.txt, this would fail with
        // "level012.txt repeats level005.txt".
        QVERIFY2(!seen.contains(walls),
                 qPrintable(levelFileName(id) + QStringLiteral(" repeats ") + seen.value(walls)));
        seen.insert(walls, levelFileName(id));
    }
}

void TestShippedLevels::databaseHoldsEveryLevel()
{
    const QString path = QDir(kResourcesDir).filePath(QStringLiteral("PurrowDB.sqlite"));
    // Opening a missing file would create an empty database, so look first.
    QVERIFY2(QFileInfo(path).isFile(), qPrintable(path + QStringLiteral(" was not built")));

    // A named connection, so removeDatabase can drop it later. The database and query objects live
    // in the inner block so they are destroyed before removeDatabase runs; a connection still in
    // use when removed draws a Qt warning.
    const QString connection = QStringLiteral("shipped-levels");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(path);
        // Read-only, so the check cannot change the built file.
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        QVERIFY2(db.open(), qPrintable(db.lastError().text()));

        QSqlQuery query(db);
        // ORDER BY idLevel lets the loop check the numbering in sequence.
        QVERIFY2(query.exec(QStringLiteral("SELECT idLevel, level, mazeColumns, mazeRows, hunterSpeed, author, created "
                                           "FROM levels ORDER BY idLevel")),
                 qPrintable(query.lastError().text()));
        int expectedId = 1;
        int previousSpeed = 0;
        while (query.next()) {
            const int id = query.value(0).toInt();
            // expectedId rises by one per row, so a gap or a duplicate fails at the first row out
            // of place.
            QCOMPARE(id, expectedId);  // numbered 1 to N without gaps
            // The stored text must equal the shipped text exactly, including platform line ends
            // and nothing after the last row.
            QCOMPARE(query.value(1).toString(), shippedText(levelFileName(id)));
            QCOMPARE(query.value(2).toInt(), kColumns);
            QCOMPARE(query.value(3).toInt(), kRows);
            const int speed = query.value(4).toInt();
            // The speed must be at least 180 and never higher than the level before. previousSpeed
            // starts at 0, so the first row skips the comparison. For example, 300, 280, 280
            // passes, but 280 followed by 290 fails at the second level.
            QVERIFY2(speed >= 180, qPrintable(QStringLiteral("level %1 has hunterSpeed %2").arg(id).arg(speed)));
            if (previousSpeed > 0)
                QVERIFY2(speed <= previousSpeed, qPrintable(QStringLiteral("the cat slows down at level %1").arg(id)));
            previousSpeed = speed;
            QVERIFY(!query.value(5).toString().isEmpty());
            // The created column must parse as an ISO date.
            QVERIFY(QDate::fromString(query.value(6).toString(), Qt::ISODate).isValid());
            ++expectedId;
        }
        // expectedId - 1 is the number of rows read, so rows beyond the last level file also fail.
        QCOMPARE(expectedId - 1, kLevelCount);

        // Counts the table a second way, independent of the ordered read.
        QVERIFY(query.exec(QStringLiteral("SELECT COUNT(*) FROM levels")));
        QVERIFY(query.next());
        QCOMPARE(query.value(0).toInt(), kLevelCount);
    }
    QSqlDatabase::removeDatabase(connection);
}

// Checks the declared schema of the levels table, not its contents.
void TestShippedLevels::databaseTableHasTheSevenColumns()
{
    const QString path = QDir(kResourcesDir).filePath(QStringLiteral("PurrowDB.sqlite"));
    QVERIFY2(QFileInfo(path).isFile(), qPrintable(path + QStringLiteral(" was not built")));

    const QString connection = QStringLiteral("shipped-schema");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(path);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        QVERIFY2(db.open(), qPrintable(db.lastError().text()));

        QSqlQuery query(db);
        // In SQLite's table_info, each row describes one column: field 1 is the name, field 2 the
        // declared type and field 5 the primary-key flag.
        QVERIFY2(query.exec(QStringLiteral("PRAGMA table_info(levels)")), qPrintable(query.lastError().text()));
        // name, declared type, part of the primary key
        QList<std::tuple<QString, QString, int>> columns;
        while (query.next())
            columns.append({query.value(1).toString(), query.value(2).toString().toUpper(), query.value(5).toInt()});
        const QList<std::tuple<QString, QString, int>> expected{
            {QStringLiteral("idLevel"), QStringLiteral("INTEGER"), 1},
            {QStringLiteral("level"), QStringLiteral("TEXT"), 0},
            {QStringLiteral("mazeColumns"), QStringLiteral("INTEGER"), 0},
            {QStringLiteral("mazeRows"), QStringLiteral("INTEGER"), 0},
            {QStringLiteral("hunterSpeed"), QStringLiteral("INTEGER"), 0},
            {QStringLiteral("author"), QStringLiteral("TEXT"), 0},
            {QStringLiteral("created"), QStringLiteral("TEXT"), 0},
        };
        // A list comparison, so the column order counts and any extra or missing column fails.
        QCOMPARE(columns, expected);
    }
    QSqlDatabase::removeDatabase(connection);
}

// The game's inserts leave idLevel out and its lookup puts the number in
// quotes: the shipped table must number new rows on from the highest and match
// '7' to row 7.
void TestShippedLevels::databaseNumbersNewRowsAndMatchesQuotedNumbers()
{
    const QString shipped = QDir(kResourcesDir).filePath(QStringLiteral("PurrowDB.sqlite"));
    QVERIFY2(QFileInfo(shipped).isFile(), qPrintable(shipped + QStringLiteral(" was not built")));
    // Works on a copy in a fresh temporary folder because the test inserts a row. QFile::copy
    // fails if the target exists, which a fresh folder rules out.
    QTemporaryDir scratch;
    QVERIFY(scratch.isValid());
    const QString copy = scratch.filePath(QStringLiteral("PurrowDB.sqlite"));
    QVERIFY(QFile::copy(shipped, copy));
    // Makes the copy writable by its owner, whatever mode the built file had.
    QVERIFY(QFile::setPermissions(copy, QFileDevice::ReadOwner | QFileDevice::WriteOwner));

    const QString connection = QStringLiteral("shipped-numbering");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(copy);
        QVERIFY2(db.open(), qPrintable(db.lastError().text()));

        QSqlQuery query(db);
        QVERIFY(query.prepare(QStringLiteral("SELECT idLevel, mazeColumns FROM levels WHERE idLevel = ?")));
        // The number is bound as text. SQLite applies the column's INTEGER affinity to it, so '7'
        // must still find row 7.
        query.addBindValue(QStringLiteral("7"));
        QVERIFY2(query.exec(), qPrintable(query.lastError().text()));
        QVERIFY(query.next());
        QCOMPARE(query.value(0).toInt(), 7);
        QCOMPARE(query.value(1).toInt(), kColumns);

        // idLevel is left out of the column list, so SQLite assigns it.
        QVERIFY(query.prepare(QStringLiteral(
            "INSERT INTO levels (level, mazeColumns, mazeRows, hunterSpeed, author, created) VALUES (?, ?, ?, ?, ?, ?)")));
        for (const QVariant &value : {QVariant(QStringLiteral("#####")), QVariant(5), QVariant(1), QVariant(300),
                                      QVariant(QStringLiteral("test")), QVariant(QStringLiteral("2026-05-01"))})
            query.addBindValue(value);
        QVERIFY2(query.exec(), qPrintable(query.lastError().text()));
        QVERIFY(query.exec(QStringLiteral("SELECT idLevel FROM levels WHERE author = 'test'")));
        QVERIFY(query.next());
        // The new row must get 32, one past the highest shipped id.
        QCOMPARE(query.value(0).toInt(), kLevelCount + 1);
        // Releases the query's result before the connection is removed.
        query.finish();
    }
    QSqlDatabase::removeDatabase(connection);
}

// Reuses the same rows: each numbered file plus noMoreLevels.txt.
void TestShippedLevels::generatedTextMatchesSource_data()
{
    shippedLevelFollowsTheRules_data();
}

void TestShippedLevels::generatedTextMatchesSource()
{
    QFETCH(QString, fileName);
    // The build writes its generated copies under Levels/ in the resources folder.
    const QString path = QDir(kResourcesDir).filePath(QStringLiteral("Levels/") + fileName);
    QVERIFY2(QFileInfo(path).isFile(), qPrintable(path + QStringLiteral(" was not built")));
    const QString generated = QString::fromUtf8(readBytes(path));
    // The generated file must be byte for byte the source as shippedText renders it.
    QCOMPARE(generated, shippedText(fileName));
    QVERIFY(!generated.endsWith(platform::lineEnd()));
}

// No widgets are used, so a QCoreApplication is enough. The moc include is needed because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestShippedLevels)
#include "test_shipped_levels.moc"
