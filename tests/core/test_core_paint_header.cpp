// The score header in each look and tile size: captions, digits, spare mice,
// level number, paw, and the two-layer halves.

#include "core/appearance.h"
#include "core/assets.h"
#include "core/c_game.h"
#include "core/globals.h"
#include "core/header_paint.h"
#include "core/surface.h"
#include "platform/testing/doubles.h"

#include <QTest>
#include <memory>

using Kind = RecordingSurface::Kind;

namespace {

QString number(double value)
{
    // Prints a coordinate with up to 12 significant digits, so whole values have no fraction: 16.0
    // becomes "16" and 10.5 stays "10.5".
    return QString::number(value, 'g', 12);
}

// The asset name of a drawn picture.
QString assetName(const RecordingSurface::Op &op)
{
    // Compares the drawn picture's cache key with each known asset's in turn. A picture that
    // matches none is named "?", which no expected list contains.
    for (const assets::PictureAsset &asset : assets::pictureAssets())
        if (asset.accessor().cacheKey() == op.pictureKey())
            return asset.name;
    return QStringLiteral("?");
}

// One line per operation:
//   picture  name@x,y  (own size)  name@x,y:wxh  (whole, scaled)  name[sx,sy,sw,sh]@x,y:wxh
//   text     'text'@x,y/size
QStringList describe(const RecordingSurface &g)
{
    QStringList lines;
    for (const RecordingSurface::Op &op : g.ops) {
        if (op.kind == Kind::picture) {
            QString line = assetName(op);
            // The bracketed source is added only for a scaled op that draws part of its picture,
            // and the ":wxh" size only for scaled ops. An unscaled icon therefore reads like
            // "mouseU@352,9".
            if (op.scaled && op.source != QRectF(op.picture.rect()))
                line += QStringLiteral("[%1,%2,%3,%4]").arg(number(op.source.x()), number(op.source.y()),
                                                         number(op.source.width()), number(op.source.height()));
            line += QStringLiteral("@%1,%2").arg(number(op.rect.x()), number(op.rect.y()));
            if (op.scaled)
                line += QStringLiteral(":%1x%2").arg(number(op.rect.width()), number(op.rect.height()));
            lines << line;
        } else if (op.kind == Kind::text) {
            lines << QStringLiteral("'%1'@%2,%3/%4").arg(op.text, number(op.at.x()), number(op.at.y()),
                                                        number(op.fontSize));
        } else {
            // Any op that is neither a picture nor text becomes "other", so a stray fill or line
            // makes a comparison fail.
            lines << QStringLiteral("other");
        }
    }
    return lines;
}

void useLook(const QString &look, qint64 tile, qint64 columns)
{
    globals::appearance = look;
    globals::gameTileSize = tile;
    globals::gameMazeColumns = columns;
    // Rows are fixed at 25, the shipped level's height. setupGameAppearance runs last because it
    // derives the header positions and colours from the look, tile and size set before it.
    globals::gameMazeRows = 25;
    globals::setupGameAppearance();
}

} // namespace

// initTestCase creates the platform once, with the resources directory, and resets the asset
// caches so the pictures below load through it. init only resets the globals before each test.
class TestCorePaintHeader : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init() { globals::resetToDefaults(); }
    void cleanupTestCase() { m_platform.reset(); }

    void scoreInPictures_data();
    void scoreInPictures();
    void scoreAsText_data();
    void scoreAsText();
    void spareMiceInPictures_data();
    void spareMiceInPictures();
    void spareMiceAsText_data();
    void spareMiceAsText();
    void textOfTheMiceAndTheTimesSignTakeTheColourInForce();
    void levelInPictures_data();
    void levelInPictures();
    void levelAsTextIsCentred_data();
    void levelAsTextIsCentred();
    void paw_data();
    void paw();
    void boardKeepsItsPaw();
    void otherTileSizesDrawNothing();
    void twoLayerHalves_data();
    void twoLayerHalves();
    void debugTextInDeveloperBuilds();

private:
    std::unique_ptr<platform::testing::TestPlatform> m_platform;
};

void TestCorePaintHeader::initTestCase()
{
    m_platform = std::make_unique<platform::testing::TestPlatform>(QStringLiteral(PURROW_RESOURCES_DIR));
    resetAssetCaches();
    // Every picture comparison depends on the generated pictures loading, so the whole case stops
    // here if the caption is missing.
    QVERIFY2(!_x_scoretext().isNull(), "the generated pictures are needed");
}

void TestCorePaintHeader::scoreInPictures_data()
{
    QTest::addColumn<qint64>("tile");
    QTest::addColumn<qint64>("score");
    QTest::addColumn<QStringList>("drawn");
    // At tile 16 the caption and digits are drawn at their own size. At larger tiles the caption
    // becomes 129 x 21 at 24 or 172 x 28 at 32, that is 86 x 14 times tile / 16, and each digit
    // becomes 15 x 21 or 20 x 28. Digits start 7 tiles in (112, 168, 224) and step one tile apart,
    // as 168, 192, 216, 240 for 1234 at 24.
    QTest::newRow("16 score 0") << qint64(16) << qint64(0)
                                << QStringList{"scoretext@16,11", "score0@112,11"};
    QTest::newRow("24 score 1234")
        << qint64(24) << qint64(1234)
        << QStringList{"scoretext@24,16:129x21", "score1@168,16:15x21", "score2@192,16:15x21",
                       "score3@216,16:15x21", "score4@240,16:15x21"};
    QTest::newRow("32 score 50") << qint64(32) << qint64(50)
                                 << QStringList{"scoretext@32,22:172x28", "score5@224,22:20x28",
                                                "score0@256,22:20x28"};
}

void TestCorePaintHeader::scoreInPictures()
{
    QFETCH(qint64, tile);
    QFETCH(qint64, score);
    QFETCH(QStringList, drawn);
    useLook(QStringLiteral("original"), tile, 31);
    globals::gameScore = score;
    RecordingSurface g;
    scoreheader::paintScore(g);
    QCOMPARE(describe(g), drawn);
    // Larger tiles scale the caption's top-left 86 x 14 part.
    QCOMPARE(g.ops.first().source, QRectF(0, 0, tile == 16 ? _x_scoretext().width() : 86,
                                          tile == 16 ? _x_scoretext().height() : 14));
}

void TestCorePaintHeader::scoreAsText_data()
{
    QTest::addColumn<QString>("look");
    QTest::addColumn<qint64>("tile");
    QTest::addColumn<QString>("drawn");
    // The text looks draw one string at x equal to the tile, in sizes 20, 30 and 40 on baselines
    // 25, 37 and 50 for tiles 16, 24 and 32. Custom matches modern.
    QTest::newRow("modern 16") << "modern" << qint64(16) << "'SCORE: 50'@16,25/20";
    QTest::newRow("modern 24") << "modern" << qint64(24) << "'SCORE: 50'@24,37/30";
    QTest::newRow("modern 32") << "modern" << qint64(32) << "'SCORE: 50'@32,50/40";
    QTest::newRow("custom 32") << "custom" << qint64(32) << "'SCORE: 50'@32,50/40";
}

void TestCorePaintHeader::scoreAsText()
{
    QFETCH(QString, look);
    QFETCH(qint64, tile);
    QFETCH(QString, drawn);
    useLook(look, tile, 31);
    globals::gameScore = 50;
    RecordingSurface g;
    g.setColor(Qt::blue);
    scoreheader::paintScore(g);
    QCOMPARE(describe(g), QStringList{drawn});
    // The score text uses its own gold instead of the blue in force. It leaves the surface on the
    // header text colour, which later header text then inherits.
    QCOMPARE(g.ops.first().color, QColor(0xFF, 0xD7, 0x00));
    QCOMPARE(g.color(), globals::gameHeaderTextColor);
}

void TestCorePaintHeader::spareMiceInPictures_data()
{
    QTest::addColumn<qint64>("tile");
    QTest::addColumn<qint64>("columns");
    QTest::addColumn<qint64>("mice");
    QTest::addColumn<QStringList>("drawn");
    // The spare count is the mice count less one. Up to seven spare mice show as icons one tile
    // apart from x 352 at tile 16. Eight or more show one icon, a " x " text at size 18, then the
    // count's digits from x 390 a tile apart, so 13 mice give "1" then "2". At tile 32 this
    // becomes an icon at 704, " x " at 736 in size 38, and digits from 776.
    QTest::newRow("one mouse: no icons") << qint64(16) << qint64(30) << qint64(1)
                                         << QStringList{"micetext@272,11"};
    QTest::newRow("no mouse: no icons") << qint64(16) << qint64(30) << qint64(0)
                                        << QStringList{"micetext@272,11"};
    QTest::newRow("seven spare side by side")
        << qint64(16) << qint64(30) << qint64(8)
        << QStringList{"micetext@272,11", "mouseU@352,9",  "mouseU@368,9", "mouseU@384,9",
                       "mouseU@400,9",    "mouseU@416,9", "mouseU@432,9", "mouseU@448,9"};
    QTest::newRow("eight spare as a count")
        << qint64(16) << qint64(30) << qint64(9)
        << QStringList{"micetext@272,11", "mouseU@352,9", "' x '@368,23/18", "score8@390,9"};
    QTest::newRow("twelve spare") << qint64(16) << qint64(30) << qint64(13)
                                  << QStringList{"micetext@272,11", "mouseU@352,9", "' x '@368,23/18",
                                                 "score1@390,9", "score2@406,9"};
    QTest::newRow("24, 31 columns")
        << qint64(24) << qint64(31) << qint64(3)
        << QStringList{"micetext@408,16:105x21", "mouseU@528,14:24x24", "mouseU@552,14:24x24"};
    QTest::newRow("32 as a count")
        << qint64(32) << qint64(31) << qint64(10)
        << QStringList{"micetext@544,22:140x28", "mouseU@704,20:32x32", "' x '@736,48/38",
                       "score9@776,20:20x28"};
}

void TestCorePaintHeader::spareMiceInPictures()
{
    QFETCH(qint64, tile);
    QFETCH(qint64, columns);
    QFETCH(qint64, mice);
    QFETCH(QStringList, drawn);
    useLook(QStringLiteral("original"), tile, columns);
    globals::gameMices = mice;
    RecordingSurface g;
    scoreheader::paintMiceLifes(g);
    QCOMPARE(describe(g), drawn);
    // As with the score, larger tiles scale only a 70 x 14 part of the mice caption: to 105 x 21
    // at 24 and 140 x 28 at 32.
    QCOMPARE(g.ops.first().source, QRectF(0, 0, tile == 16 ? _x_micetext().width() : 70,
                                          tile == 16 ? _x_micetext().height() : 14));
}

void TestCorePaintHeader::spareMiceAsText_data()
{
    QTest::addColumn<qint64>("tile");
    QTest::addColumn<qint64>("mice");
    QTest::addColumn<QString>("drawn");
    // The value alone, as the two-layer mode draws it.
    QTest::addColumn<QString>("value");
    // The value alone starts where the number stands inside the full text. That is 56 pixels past
    // the caption at tile 16, 84 at 24 and 112 at 32, three and a half tiles each time.
    QTest::newRow("16, one mouse") << qint64(16) << qint64(1) << "'MICE: 0'@272,25/20" << "'0'@328,25/20";
    // The game-over frame: no mouse left is no spare mouse, never -1.
    QTest::newRow("16, no mouse") << qint64(16) << qint64(0) << "'MICE: 0'@272,25/20" << "'0'@328,25/20";
    QTest::newRow("24, nine mice") << qint64(24) << qint64(9) << "'MICE: 8'@408,37/30" << "'8'@492,37/30";
    QTest::newRow("32, three mice") << qint64(32) << qint64(3) << "'MICE: 2'@544,50/40" << "'2'@656,50/40";
}

void TestCorePaintHeader::spareMiceAsText()
{
    QFETCH(qint64, tile);
    QFETCH(qint64, mice);
    QFETCH(QString, drawn);
    QFETCH(QString, value);
    // Tile 16 uses 30 columns and the others 31; either way the caption lands 17 tiles in, at 272,
    // 408 or 544.
    useLook(QStringLiteral("modern"), tile, tile == 16 ? 30 : 31);
    globals::gameMices = mice;
    RecordingSurface g;
    scoreheader::paintMiceLifes(g);
    QCOMPARE(describe(g), QStringList{drawn});
    RecordingSurface upper;
    scoreheader::paintMiceValue(upper);
    QCOMPARE(describe(upper), QStringList{value});
}

void TestCorePaintHeader::textOfTheMiceAndTheTimesSignTakeTheColourInForce()
{
    const QColor inForce(0x11, 0x22, 0x33);
    // In the text look the mice caption has no colour of its own and uses whatever the surface
    // holds. In the play order that is the header colour left by paintScore.
    useLook(QStringLiteral("modern"), 16, 31);
    RecordingSurface g;
    g.setColor(inForce);
    scoreheader::paintMiceLifes(g);
    QCOMPARE(g.ops.first().color, inForce);

    // In the play frame the score sets the header colour first.
    g.clear();
    scoreheader::paintScore(g);
    scoreheader::paintMiceLifes(g);
    QCOMPARE(g.ops.last().color, globals::gameHeaderTextColor);

    // In the picture look only the " x " sign is text, drawn because 11 spare mice exceed seven,
    // and it also takes the colour in force.
    useLook(QStringLiteral("original"), 16, 31);
    globals::gameMices = 12;
    g.clear();
    g.setColor(inForce);
    scoreheader::paintMiceLifes(g);
    QCOMPARE(g.ofKind(Kind::text).first().color, inForce);
}

void TestCorePaintHeader::levelInPictures_data()
{
    QTest::addColumn<qint64>("tile");
    QTest::addColumn<qint64>("level");
    QTest::addColumn<QStringList>("drawn");
    // Level box from column 13, two tiles wide.
    QTest::newRow("16 level 9") << qint64(16) << qint64(9) << QStringList{"score9@221,11"};
    QTest::newRow("16 level 10") << qint64(16) << qint64(10) << QStringList{"score1@212,11", "score0@228,11"};
    QTest::newRow("16 level 123")
        << qint64(16) << qint64(123) << QStringList{"score1@212,11", "score2@228,11", "score3@244,11"};
    QTest::newRow("24 level 3") << qint64(24) << qint64(3) << QStringList{"score3@331,16:15x21"};
    QTest::newRow("24 level 31")
        << qint64(24) << qint64(31) << QStringList{"score3@318,16:15x21", "score1@342,16:15x21"};
    QTest::newRow("32 level 7") << qint64(32) << qint64(7) << QStringList{"score7@440,22:20x28"};
    QTest::newRow("32 level 12")
        << qint64(32) << qint64(12) << QStringList{"score1@424,22:20x28", "score2@456,22:20x28"};
}

void TestCorePaintHeader::levelInPictures()
{
    QFETCH(qint64, tile);
    QFETCH(qint64, level);
    QFETCH(QStringList, drawn);
    useLook(QStringLiteral("original"), tile, 31);
    globals::gameStartLevelPosition = 13;
    globals::gameTotalLevelSpace = 2;
    RecordingSurface g;
    scoreheader::paintLevelText(g, level);
    QCOMPARE(describe(g), drawn);
}

void TestCorePaintHeader::levelAsTextIsCentred_data()
{
    QTest::addColumn<QString>("look");
    QTest::addColumn<qint64>("tile");
    QTest::addColumn<qint64>("level");
    QTest::addColumn<qint64>("fontSize");
    QTest::addColumn<qint64>("baseline");
    QTest::newRow("modern 16, level 4") << "modern" << qint64(16) << qint64(4) << qint64(20) << qint64(25);
    QTest::newRow("modern 24, level 17") << "modern" << qint64(24) << qint64(17) << qint64(30) << qint64(37);
    QTest::newRow("custom 32, level 31") << "custom" << qint64(32) << qint64(31) << qint64(40) << qint64(50);
}

void TestCorePaintHeader::levelAsTextIsCentred()
{
    QFETCH(QString, look);
    QFETCH(qint64, tile);
    QFETCH(qint64, level);
    QFETCH(qint64, fontSize);
    QFETCH(qint64, baseline);
    useLook(look, tile, 31);
    globals::gameStartLevelPosition = 13;
    globals::gameTotalLevelSpace = 3;
    RecordingSurface g;
    g.setColor(Qt::cyan);
    scoreheader::paintLevelText(g, level);
    // One text op is expected, the bare number with no caption, in the same font size and baseline
    // as the score text at each tile.
    QCOMPARE(g.ops.size(), 1);
    const RecordingSurface::Op &op = g.ops.first();
    QCOMPARE(op.text, QString::number(level));
    QCOMPARE(op.fontSize, double(fontSize));
    const double width = Surface::measureText(op.text, double(fontSize));
    QVERIFY(width > 0);
    // The measured text is centred in a box gameTotalLevelSpace tiles wide starting
    // gameStartLevelPosition tiles in, then shifted 2 pixels right. At tile 16 the box runs from
    // 208 to 256, so a text 12 wide would start at (48 - 12) / 2 + 208 + 2 = 228.
    QCOMPARE(op.at, QPointF((3.0 * tile - width) / 2 + 13.0 * tile + 2, double(baseline)));
    QCOMPARE(op.color, QColor(Qt::cyan));  // no colour of its own
}

void TestCorePaintHeader::paw_data()
{
    QTest::addColumn<QString>("look");
    QTest::addColumn<qint64>("tile");
    QTest::addColumn<qint64>("columns");
    QTest::addColumn<QString>("drawn");
    // The original look draws pata32 and the text looks draw paw128_cat, each scaled to a tile
    // square. The x depends on the column count: at tile 16, 30 columns give 225 and 31 give 233,
    // half a tile further right.
    QTest::newRow("original 16") << "original" << qint64(16) << qint64(30) << "pata32@225,11:16x16";
    QTest::newRow("original 24") << "original" << qint64(24) << qint64(30) << "pata32@337,16:24x24";
    QTest::newRow("modern 32") << "modern" << qint64(32) << qint64(31) << "paw128_cat@466,22:32x32";
    QTest::newRow("custom 16") << "custom" << qint64(16) << qint64(31) << "paw128_cat@233,11:16x16";
}

void TestCorePaintHeader::paw()
{
    QFETCH(QString, look);
    QFETCH(qint64, tile);
    QFETCH(qint64, columns);
    QFETCH(QString, drawn);
    useLook(look, tile, columns);
    QImage myPaw;
    qint64 x = 0;
    qint64 y = 0;
    RecordingSurface g;
    // paintPaw also returns the picture and position it chose through its last three arguments;
    // the board keeps them in myPaw, myPawX and myPawY.
    scoreheader::paintPaw(g, myPaw, x, y);
    QCOMPARE(describe(g), QStringList{drawn});
}

void TestCorePaintHeader::boardKeepsItsPaw()
{
    globals::wdwGameIsOpen = false;
    // The board is built with the play-window flag off on a 25 x 30 grid, and the look is set only
    // afterwards.
    c_game board(std::make_shared<BoolGrid>(25, 30));
    useLook(QStringLiteral("original"), 24, 30);
    RecordingSurface g;
    board.paintPaw(g);
    QCOMPARE(board.myPaw.cacheKey(), _x_pata32().cacheKey());
    // Painting stores the chosen picture and its position on the board.
    QCOMPARE(board.myPawX, 337);
    QCOMPARE(board.myPawY, 16);

    // At another tile size the paw keeps its row and is drawn tile-sized.
    useLook(QStringLiteral("modern"), 20, 30);
    g.clear();
    board.paintPaw(g);
    // At a tile size of 20 the paw is still drawn, tile-sized, with x recomputed to 281 while y
    // stays at the 16 stored by the earlier call.
    QCOMPARE(describe(g), QStringList{"paw128_cat@281,16:20x20"});

    // A new board starts at row 0.
    c_game fresh(std::make_shared<BoolGrid>(25, 30));
    g.clear();
    fresh.paintPaw(g);
    QCOMPARE(describe(g), QStringList{"paw128_cat@281,0:20x20"});

    // An unknown look chooses no picture: a new board then draws nothing.
    globals::appearance = QStringLiteral("retro");
    c_game plain(std::make_shared<BoolGrid>(25, 30));
    g.clear();
    plain.paintPaw(g);
    QVERIFY(g.ops.isEmpty());
}

void TestCorePaintHeader::otherTileSizesDrawNothing()
{
    for (const char *look : {"original", "modern"}) {
        // At tile 20 the score, mice and level painters draw nothing in either look, even with
        // values that give pictures or text at the listed sizes.
        useLook(QString::fromLatin1(look), 20, 31);
        globals::gameScore = 1234;
        globals::gameMices = 12;
        globals::gameStartLevelPosition = 13;
        globals::gameTotalLevelSpace = 2;
        RecordingSurface g;
        scoreheader::paintScore(g);
        scoreheader::paintMiceLifes(g);
        scoreheader::paintLevelText(g, 12);
        QVERIFY2(g.ops.isEmpty(), look);
    }
}

void TestCorePaintHeader::twoLayerHalves_data()
{
    QTest::addColumn<QString>("look");
    QTest::addColumn<qint64>("tile");
    QTest::addColumn<QStringList>("captions");
    QTest::addColumn<QStringList>("values");
    // Captions go on the lower surface and values on the upper one. In the picture look the values
    // are the digits 4 and 2 and icons for the 2 spare mice. In the text looks each value starts
    // where it stands in the full line, so "42" is at 88, four and a half tiles past the caption
    // at 16.
    QTest::newRow("original 16") << "original" << qint64(16)
                                 << QStringList{"scoretext@16,11", "micetext@272,11"}
                                 << QStringList{"score4@112,11", "score2@128,11", "mouseU@352,9",
                                                "mouseU@368,9"};
    QTest::newRow("modern 16") << "modern" << qint64(16) << QStringList{"'SCORE: '@16,25/20", "'MICE: '@272,25/20"}
                               << QStringList{"'42'@88,25/20", "'2'@328,25/20"};
    QTest::newRow("modern 24") << "modern" << qint64(24) << QStringList{"'SCORE: '@24,37/30", "'MICE: '@408,37/30"}
                               << QStringList{"'42'@132,37/30", "'2'@492,37/30"};
    // At another tile size the texts still show, on y 0, in the font size in force (12).
    QTest::newRow("custom 20") << "custom" << qint64(20) << QStringList{"'SCORE: '@20,0/12", "'MICE: '@340,0/12"}
                               << QStringList{"'42'@110,0/12", "'2'@410,0/12"};
}

void TestCorePaintHeader::twoLayerHalves()
{
    QFETCH(QString, look);
    QFETCH(qint64, tile);
    QFETCH(QStringList, captions);
    QFETCH(QStringList, values);
    useLook(look, tile, 31);
    globals::gameScore = 42;
    globals::gameMices = 3;
    RecordingSurface lower;
    scoreheader::paintScoreText(lower);
    scoreheader::paintMiceText(lower);
    QCOMPARE(describe(lower), captions);
    RecordingSurface upper;
    scoreheader::paintScoreValue(upper);
    scoreheader::paintMiceValue(upper);
    QCOMPARE(describe(upper), values);
    // The colour check applies only to the text looks, since every op in the picture look is a
    // picture.
    if (look != QLatin1String("original")) {
        QCOMPARE(lower.ops.last().color, globals::gameHeaderTextColor);
        QCOMPARE(upper.ops.last().color, globals::gameHeaderTextColor);
    }
}

void TestCorePaintHeader::debugTextInDeveloperBuilds()
{
    RecordingSurface g;
    // Debug text is drawn exactly at the given point, in size 20 and red, whatever colour the
    // surface held.
    scoreheader::paintDebug(g, 40, 60, QStringLiteral("search 12 ms"));
    QCOMPARE(describe(g), QStringList{"'search 12 ms'@40,60/20"});
    QCOMPARE(g.ops.first().color, QColor(0xFF, 0x00, 0x00));
}

// QTEST_MAIN supplies main and runs every slot. The moc include is needed because the Q_OBJECT
// class is declared in this source file.
QTEST_MAIN(TestCorePaintHeader)
#include "test_core_paint_header.moc"
