// The pieces and snacks as they draw themselves: the mouse with its portal
// copies and vanish animation, the cat in each look, the snacks and the star.

#include "core/appearance.h"
#include "core/assets.h"
#include "core/c_cat.h"
#include "core/c_game.h"
#include "core/c_mouse.h"
#include "core/c_snack.h"
#include "core/globals.h"
#include "core/star.h"
#include "core/surface.h"
#include "platform/testing/doubles.h"

#include <QTest>
#include <memory>

using Kind = RecordingSurface::Kind;
using Accessor = QImage (*)();
Q_DECLARE_METATYPE(Accessor)

namespace {

// Sets the look and the tile size before calling setupGameAppearance, so the setup sees both new
// values; the tests below rely on the wall width it leaves behind (2 at tile 16, 3 at tile 24, 4
// at tile 32, going by their expected numbers).
void useLook(const QString &look, qint64 tile)
{
    globals::appearance = look;
    globals::gameTileSize = tile;
    globals::setupGameAppearance();
}

// Maps a tile size and an orientation in degrees to the generated mouse picture the sprite should
// use, so a test can compare cache keys. A pair that is not in the table gives back a
// default-constructed (null) accessor, so callers pass only the twelve listed pairs.
Accessor mouseAccessor(qint64 tile, qint64 orientation)
{
    // The key is "tile orientation", for example "24 90", built by the same format string as the
    // lookup below. Orientations 0, 90, 180 and 270 map in that order to the U, R, D and L
    // accessors.
    static const QHash<QString, Accessor> all{
        {"16 0", _x_mouseU16}, {"16 90", _x_mouseR16}, {"16 180", _x_mouseD16}, {"16 270", _x_mouseL16},
        {"24 0", _x_mouseU24}, {"24 90", _x_mouseR24}, {"24 180", _x_mouseD24}, {"24 270", _x_mouseL24},
        {"32 0", _x_mouseU32}, {"32 90", _x_mouseR32}, {"32 180", _x_mouseD32}, {"32 270", _x_mouseL32}};
    return all.value(QStringLiteral("%1 %2").arg(tile).arg(orientation));
}

} // namespace

class TestCorePaintPieces : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanupTestCase() { m_platform.reset(); }

    void mouseSpriteAtEveryTileSize_data();
    void mouseSpriteAtEveryTileSize();
    void mousePortalCopies_data();
    void mousePortalCopies();
    void mouseKeepsPicturesAtAnUnknownTileSize();
    void magicEffectFrames_data();
    void magicEffectFrames();
    void magicEffectDrawnAtItsCell_data();
    void magicEffectDrawnAtItsCell();

    void catPictureByLookAndFacing_data();
    void catPictureByLookAndFacing();
    void catSizeAndPlace_data();
    void catSizeAndPlace();
    void catNeverDrawnAtAKnownSizeShowsNothing();

    void snackSquaresInOriginalAndModern_data();
    void snackSquaresInOriginalAndModern();
    void pointCheeseInCustom_data();
    void pointCheeseInCustom();
    void plainCheeseInCustomIsACircle();
    void starInCustom_data();
    void starInCustom();
    void starPath();
    void snacksUnderAnUnknownLookDrawNothing();
    void initSnackSetsTheSizeInTwoLooks_data();
    void initSnackSetsTheSizeInTwoLooks();
    void boardPaintsItsSnacksInListOrder();

private:
    // Owned for the whole run; it is created once in initTestCase and released in cleanupTestCase,
    // so every test draws with the same platform.
    std::unique_ptr<platform::testing::TestPlatform> m_platform;
};

void TestCorePaintPieces::initTestCase()
{
    m_platform = std::make_unique<platform::testing::TestPlatform>(QStringLiteral(PURROW_RESOURCES_DIR));
    // Clears the picture caches so the first accessor call loads from the platform just created.
    resetAssetCaches();
    // Stops the run early when the generated pictures cannot be loaded, rather than letting every
    // cache-key comparison fail one by one.
    QVERIFY2(!_x_mouseU16().isNull(), "the generated pictures are needed");
}

void TestCorePaintPieces::init()
{
    // Each test starts from the defaults on a 25 by 31 maze, with a snack grid of the same size.
    globals::resetToDefaults();
    globals::gameMazeRows = 25;
    globals::gameMazeColumns = 31;
    globals::aSnack = BoolGrid(25, 31);
}

// ---- Mouse ------------------------------------------------------------------------

void TestCorePaintPieces::mouseSpriteAtEveryTileSize_data()
{
    QTest::addColumn<qint64>("tile");
    QTest::addColumn<qint64>("orientation");
    QTest::addColumn<qint64>("offset");
    // The offset pulls the sprite up and left by half a tile less half the wall width, truncated.
    // At tile 24: 12 - 1.5 = 10.5, kept as 10.
    for (const auto &[tile, offset] : {std::pair<qint64, qint64>{16, 7}, {24, 10}, {32, 14}})
        for (const qint64 orientation : {0, 90, 180, 270})
            QTest::addRow("tile %lld facing %lld", tile, orientation) << tile << orientation << offset;
}

void TestCorePaintPieces::mouseSpriteAtEveryTileSize()
{
    QFETCH(qint64, tile);
    QFETCH(qint64, orientation);
    QFETCH(qint64, offset);
    useLook(QStringLiteral("modern"), tile);
    // The constructor takes (row, column): row 10 gives the y of 10 * tile, and column 7 gives the
    // x of 7 * tile.
    c_mouse mouse(10, 7);
    mouse.orientation = orientation;
    RecordingSurface g;
    mouse.draw(g);
    QCOMPARE(g.ops.size(), 1);
    const RecordingSurface::Op &op = g.ops.first();
    QCOMPARE(op.kind, Kind::picture);
    // The picture is identified by QImage cache key, so the test checks which generated image was
    // drawn, not its pixels.
    QCOMPARE(op.pictureKey(), mouseAccessor(tile, orientation)().cacheKey());
    QVERIFY(!op.scaled);
    QCOMPARE(op.rect, QRectF(7 * tile - offset, 10 * tile - offset, tile, tile));
    QCOMPARE(mouse.mouseSize, tile);
    // Centred on the middle of the wall band through the grid point, within
    // the half pixel the truncated offset gives away.
    const QPointF band(7.0 * tile + globals::gameWallWidth / 2.0, 10.0 * tile + globals::gameWallWidth / 2.0);
    // At tile 24 the centre x is 7*24 - 10 + 12 = 170 against the band at 169.5, which is exactly
    // the half pixel allowed.
    QVERIFY(qAbs(op.rect.center().x() - band.x()) <= 0.5);
    QVERIFY(qAbs(op.rect.center().y() - band.y()) <= 0.5);
}

void TestCorePaintPieces::mousePortalCopies_data()
{
    QTest::addColumn<qint64>("tile");
    QTest::addColumn<qint64>("orientation");
    QTest::addColumn<qint64>("row");
    QTest::addColumn<qint64>("column");
    QTest::addColumn<QPointF>("sprite");
    QTest::addColumn<QPointF>("copy");   // (-1, -1): no copy
    QTest::addColumn<QPointF>("strip");  // (-1, -1): no strip
    // Rows with no copy or no strip use this marker, which no expected position ever equals.
    const QPointF none(-1, -1);
    // 24 grid rows and 31 columns; openings: up 14, down 15, left 12, right 13.
    QTest::newRow("16 up on the top row") << qint64(16) << qint64(0) << qint64(2) << qint64(15)
                                          << QPointF(233, 25) << QPointF(233, 361) << QPointF(233, 25);
    // Going up on row 2, the copy lands on the last row (23) in column portalDown (15), not in the
    // mouse's column: 15*24-10 = 350 and 23*24-10 = 542. The strip sits over the sprite itself.
    QTest::newRow("24 up on the top row") << qint64(24) << qint64(0) << qint64(2) << qint64(14)
                                          << QPointF(326, 38) << QPointF(350, 542) << QPointF(326, 38);
    // Going down on row 23, the copy lands on row 2 in column portalUp (14): 14*32-14 = 434 and
    // 2*32-14 = 50. The strip then covers the copy, not the sprite.
    QTest::newRow("32 down on the last row") << qint64(32) << qint64(180) << qint64(23) << qint64(15)
                                             << QPointF(466, 722) << QPointF(434, 50) << QPointF(434, 50);
    QTest::newRow("16 down on the last row") << qint64(16) << qint64(180) << qint64(23) << qint64(15)
                                             << QPointF(233, 361) << QPointF(217, 25) << QPointF(217, 25);
    // Going right on column 30, the copy lands on column 0 in row portalLeft (12): 0*24-10 = -10
    // and 12*24-10 = 278. No strip is drawn for a sideways wrap.
    QTest::newRow("24 right on the last column") << qint64(24) << qint64(90) << qint64(13) << qint64(30)
                                                 << QPointF(710, 302) << QPointF(-10, 278) << none;
    QTest::newRow("32 left on column 0") << qint64(32) << qint64(270) << qint64(12) << qint64(0)
                                         << QPointF(-14, 370) << QPointF(946, 402) << none;
    // This row and the next two sit next to an edge or move along it, but are not on the edge in
    // the direction they face, so only the sprite is drawn.
    QTest::newRow("16 right inside") << qint64(16) << qint64(90) << qint64(2) << qint64(29)
                                     << QPointF(457, 25) << none << none;
    QTest::newRow("16 up below the top row") << qint64(16) << qint64(0) << qint64(3) << qint64(15)
                                             << QPointF(233, 41) << none << none;
    QTest::newRow("32 left on the last row") << qint64(32) << qint64(270) << qint64(23) << qint64(5)
                                             << QPointF(146, 722) << none << none;
}

void TestCorePaintPieces::mousePortalCopies()
{
    QFETCH(qint64, tile);
    QFETCH(qint64, orientation);
    QFETCH(qint64, row);
    QFETCH(qint64, column);
    QFETCH(QPointF, sprite);
    QFETCH(QPointF, copy);
    QFETCH(QPointF, strip);
    useLook(QStringLiteral("original"), tile);
    // Overrides the 25 rows set in init, so the last row is 23, which the down cases use.
    globals::gameMazeRows = 24;
    globals::portalUp = 14;
    globals::portalDown = 15;
    globals::portalLeft = 12;
    globals::portalRight = 13;
    // A distinct background colour lets the test pick out the strip's fill and the colour it
    // leaves on the surface.
    globals::gameBackgroudColor = QColor(0x10, 0x20, 0x30);
    c_mouse mouse(row, column);
    mouse.orientation = orientation;
    RecordingSurface g;
    // A known starting colour shows whether draw changed the surface colour: it is still white
    // when no strip is drawn.
    g.setColor(Qt::white);
    mouse.draw(g);

    const QList<RecordingSurface::Op> pictures = g.ofKind(Kind::picture);
    QCOMPARE(pictures.size(), copy == QPointF(-1, -1) ? 1 : 2);
    const qint64 key = mouseAccessor(tile, orientation)().cacheKey();
    QCOMPARE(pictures[0].rect.topLeft(), sprite);
    QCOMPARE(pictures[0].pictureKey(), key);
    if (pictures.size() == 2) {
        QCOMPARE(pictures[1].rect.topLeft(), copy);
        QCOMPARE(pictures[1].pictureKey(), key);
        // Like the main sprite, the copy is drawn at its native size.
        QVERIFY(!pictures[1].scaled);
    }
    const QList<RecordingSurface::Op> fills = g.ofKind(Kind::fillRect);
    if (strip == QPointF(-1, -1)) {
        QVERIFY(fills.isEmpty());
        QCOMPARE(g.color(), QColor(Qt::white));
    } else {
        QCOMPARE(fills.size(), 1);
        // 16 x 8 at every tile size, drawn last, in the background colour.
        QCOMPARE(fills[0].rect, QRectF(strip, QSizeF(16, 8)));
        QCOMPARE(fills[0].color, QColor(0x10, 0x20, 0x30));
        // The strip is the last operation, so it covers the part of the sprite or copy it
        // overlaps.
        QCOMPARE(g.ops.last().kind, Kind::fillRect);
        QCOMPARE(g.color(), QColor(0x10, 0x20, 0x30));
    }
}

void TestCorePaintPieces::mouseKeepsPicturesAtAnUnknownTileSize()
{
    // Tile 20 is not one of 16, 24 or 32, so a mouse that has never been drawn at a known size has
    // no picture and draws nothing.
    useLook(QStringLiteral("original"), 20);
    c_mouse fresh(5, 5);
    RecordingSurface g;
    fresh.draw(g);
    QVERIFY(g.ops.isEmpty());
    QCOMPARE(fresh.mouseSize, 0);

    useLook(QStringLiteral("original"), 24);
    c_mouse mouse(5, 5);
    // This draw loads the 24-pixel picture and size into the mouse; the clear that follows throws
    // away its operations so that only the next draw is counted.
    mouse.draw(g);
    g.clear();
    useLook(QStringLiteral("original"), 20);
    mouse.draw(g);
    QCOMPARE(g.ops.size(), 1);
    QCOMPARE(mouse.mouseSize, 24);
    // With the orientation left unset, the mouse uses the same picture as orientation 90 in the
    // table above.
    QCOMPARE(g.ops.first().pictureKey(), _x_mouseR24().cacheKey());
    // Offset from the kept size: 12 - 1 (wall width 2 at tile 20).
    QCOMPARE(g.ops.first().rect.topLeft(), QPointF(5 * 20 - 11, 5 * 20 - 11));
}

void TestCorePaintPieces::magicEffectFrames_data()
{
    QTest::addColumn<bool>("vanish");
    QTest::newRow("vanish") << true;
    QTest::newRow("show") << false;
}

void TestCorePaintPieces::magicEffectFrames()
{
    QFETCH(bool, vanish);
    const Accessor frames[] = {_x_magicEffect1,  _x_magicEffect2,  _x_magicEffect3,  _x_magicEffect4,
                               _x_magicEffect5,  _x_magicEffect6,  _x_magicEffect7,  _x_magicEffect8,
                               _x_magicEffect9,  _x_magicEffect10, _x_magicEffect11, _x_magicEffect12,
                               _x_magicEffect13, _x_magicEffect14};
    c_mouse mouse(9, 4);
    // A non-zero start shows that both effects reset the frame index to 0.
    globals::magicEffectFrameIndex = 7;
    if (vanish)
        mouse.vanishEffect();
    else
        mouse.showEffect();
    QCOMPARE(globals::magicEffectFrameIndex, 0);
    QCOMPARE(globals::magicEffectFrames.size(), 14);
    for (int i = 0; i < 14; ++i) {
        // Vanishing plays frames 1 to 14 in order; showing plays the same frames in reverse.
        const Accessor expected = vanish ? frames[i] : frames[13 - i];
        QCOMPARE(globals::magicEffectFrames[i].cacheKey(), expected().cacheKey());
    }
    // Both effects record the cell the mouse is on when they start.
    QCOMPARE(mouse.magicEffectRow, 9);
    QCOMPARE(mouse.magicEffectColumn, 4);
}

void TestCorePaintPieces::magicEffectDrawnAtItsCell_data()
{
    QTest::addColumn<qint64>("tile");
    QTest::addColumn<qint64>("offset");
    QTest::newRow("16 own size") << qint64(16) << qint64(7);
    QTest::newRow("24 scaled") << qint64(24) << qint64(10);
    QTest::newRow("32 scaled") << qint64(32) << qint64(14);
    // Tile 20 has no frame size, so the effect draws nothing there; the offset of -1 only marks
    // that case.
    QTest::newRow("20 draws nothing") << qint64(20) << qint64(-1);
}

void TestCorePaintPieces::magicEffectDrawnAtItsCell()
{
    QFETCH(qint64, tile);
    QFETCH(qint64, offset);
    useLook(QStringLiteral("modern"), tile);
    c_mouse mouse(9, 4);
    mouse.vanishEffect();
    // The animation stays at the catch cell while the mouse moves on.
    mouse.row = 15;
    mouse.column = 20;
    // Index 13 selects the last entry, which for a vanish is frame 14.
    globals::magicEffectFrameIndex = 13;
    RecordingSurface g;
    mouse.drawMagicEffect(g);
    if (offset < 0) {
        QVERIFY(g.ops.isEmpty());
        return;
    }
    QCOMPARE(g.ops.size(), 1);
    const RecordingSurface::Op &op = g.ops.first();
    QCOMPARE(op.pictureKey(), _x_magicEffect14().cacheKey());
    QCOMPARE(op.rect, QRectF(4 * tile - offset, 9 * tile - offset, tile, tile));
    // The frames are used at their own size only at tile 16 and are scaled at the larger tiles.
    QCOMPARE(op.scaled, tile != 16);

    // After the reappearance starts, it is drawn at the mouse's new cell.
    mouse.showEffect();
    g.clear();
    mouse.drawMagicEffect(g);
    QCOMPARE(g.ops.first().rect.topLeft(), QPointF(20 * tile - offset, 15 * tile - offset));
    QCOMPARE(g.ops.first().pictureKey(), _x_magicEffect14().cacheKey());
}

// ---- Cat --------------------------------------------------------------------------

void TestCorePaintPieces::catPictureByLookAndFacing_data()
{
    QTest::addColumn<QString>("look");
    QTest::addColumn<qint64>("orientation");
    QTest::addColumn<Accessor>("picture");
    // The cat has only left and right pictures: facing up uses left and facing down uses right.
    // The custom look reuses the modern pictures.
    QTest::newRow("original up uses left") << "original" << qint64(0) << Accessor(_x_catL48);
    QTest::newRow("original right") << "original" << qint64(90) << Accessor(_x_catR48);
    QTest::newRow("original down uses right") << "original" << qint64(180) << Accessor(_x_catR48);
    QTest::newRow("original left") << "original" << qint64(270) << Accessor(_x_catL48);
    QTest::newRow("modern up uses left") << "modern" << qint64(0) << Accessor(_x_catL128_modern);
    QTest::newRow("modern right") << "modern" << qint64(90) << Accessor(_x_catR128_modern);
    QTest::newRow("modern down uses right") << "modern" << qint64(180) << Accessor(_x_catR128_modern);
    QTest::newRow("modern left") << "modern" << qint64(270) << Accessor(_x_catL128_modern);
    QTest::newRow("custom up") << "custom" << qint64(0) << Accessor(_x_catL128_modern);
    QTest::newRow("custom down") << "custom" << qint64(180) << Accessor(_x_catR128_modern);
}

void TestCorePaintPieces::catPictureByLookAndFacing()
{
    QFETCH(QString, look);
    QFETCH(qint64, orientation);
    QFETCH(Accessor, picture);
    useLook(look, 16);
    c_cat cat(13, 29);
    cat.orientation = orientation;
    RecordingSurface g;
    cat.draw(g);
    QCOMPARE(g.ops.size(), 1);
    QCOMPARE(g.ops.first().pictureKey(), picture().cacheKey());
    // The whole picture, scaled into the cat's box.
    QVERIFY(g.ops.first().scaled);
    // The source rectangle is the full image, so nothing is cropped before scaling.
    QCOMPARE(g.ops.first().source, QRectF(picture().rect()));
}

void TestCorePaintPieces::catSizeAndPlace_data()
{
    QTest::addColumn<qint64>("tile");
    QTest::addColumn<qint64>("row");
    QTest::addColumn<qint64>("column");
    QTest::addColumn<QRectF>("box");
    // The cat box is 1.5 tiles wide. At tile 16 the offset is 24/2 - 1 = 11 from 29*16 = 464 and
    // 13*16 = 208. At tile 24 it is 18 - 1.5 = 16.5, truncated to 16, giving 696 - 16 = 680.
    QTest::newRow("16") << qint64(16) << qint64(13) << qint64(29) << QRectF(464 - 11, 208 - 11, 24, 24);
    QTest::newRow("24") << qint64(24) << qint64(13) << qint64(29) << QRectF(680, 296, 36, 36);
    QTest::newRow("32") << qint64(32) << qint64(3) << qint64(1) << QRectF(32 - 22, 96 - 22, 48, 48);
}

void TestCorePaintPieces::catSizeAndPlace()
{
    QFETCH(qint64, tile);
    QFETCH(qint64, row);
    QFETCH(qint64, column);
    QFETCH(QRectF, box);
    // Both looks must give the same box at each tile size.
    for (const QString &look : {QStringLiteral("original"), QStringLiteral("modern")}) {
        useLook(look, tile);
        c_cat cat(row, column);
        RecordingSurface g;
        cat.draw(g);
        QCOMPARE(g.ops.size(), 1);
        QCOMPARE(g.ops.first().rect, box);
        QCOMPARE(cat.catSize, qint64(box.width()));
    }
}

void TestCorePaintPieces::catNeverDrawnAtAKnownSizeShowsNothing()
{
    useLook(QStringLiteral("original"), 20);
    c_cat cat(5, 5);
    RecordingSurface g;
    cat.draw(g);
    QVERIFY(g.ops.isEmpty());
    // A fresh cat under an unknown look has no pictures.
    useLook(QStringLiteral("retro"), 16);
    c_cat other(5, 5);
    other.draw(g);
    QVERIFY(g.ops.isEmpty());
    QCOMPARE(other.catSize, 24);
}

// ---- Snacks -----------------------------------------------------------------------

void TestCorePaintPieces::snackSquaresInOriginalAndModern_data()
{
    QTest::addColumn<QString>("look");
    QTest::addColumn<qint64>("tile");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("effect");
    QTest::addColumn<qint64>("value");
    for (const char *look : {"original", "modern"})
        for (const qint64 tile : {16, 24, 32}) {
            QTest::addRow("%s %lld plain", look, tile) << look << tile << "cheese" << "" << qint64(0);
            QTest::addRow("%s %lld point", look, tile) << look << tile << "cheese" << "point" << qint64(10);
            QTest::addRow("%s %lld star", look, tile) << look << tile << "star" << "speedBoost" << qint64(2000);
        }
}

void TestCorePaintPieces::snackSquaresInOriginalAndModern()
{
    QFETCH(QString, look);
    QFETCH(qint64, tile);
    QFETCH(QString, type);
    QFETCH(QString, effect);
    QFETCH(qint64, value);
    useLook(look, tile);
    // The snack constructor takes (row, column, type, effect, value), the same order as the
    // mouse's (row, column).
    const c_snack snack(6, 9, type, effect, value);
    RecordingSurface g;
    snack.draw(g);
    QCOMPARE(g.ops.size(), 1);
    const RecordingSurface::Op &op = g.ops.first();
    QCOMPARE(op.kind, Kind::fillRect);
    QCOMPARE(op.color, globals::gameSnackColor);
    const double wall = double(globals::gameWallWidth);
    // Not truncated: at tile 24 the square starts 1.5 pixels off the grid point.
    QCOMPARE(op.rect, QRectF(9.0 * tile - wall / 2, 6.0 * tile - wall / 2, tile / 4, tile / 4));
}

void TestCorePaintPieces::pointCheeseInCustom_data()
{
    QTest::addColumn<qint64>("tile");
    QTest::addColumn<qint64>("value");
    QTest::addColumn<qint64>("side");
    QTest::addColumn<double>("offset");
    QTest::addColumn<QColor>("colour");
    // In the custom look a point cheese is a circle whose colour depends on its value. Each step
    // of 5 points widens it by 2 and moves its corner 0.5 further up and left, for example 5, 7
    // and 9 at tile 16.
    const QColor yellow(0xFF, 0xFF, 0x00), amber(0xFF, 0xC8, 0x00), orange(0xFF, 0x96, 0x00);
    QTest::newRow("16 5") << qint64(16) << qint64(5) << qint64(5) << 2.0 << yellow;
    QTest::newRow("16 10") << qint64(16) << qint64(10) << qint64(7) << 2.5 << amber;
    QTest::newRow("16 15") << qint64(16) << qint64(15) << qint64(9) << 3.0 << orange;
    QTest::newRow("24 5") << qint64(24) << qint64(5) << qint64(7) << 3.0 << yellow;
    QTest::newRow("24 10") << qint64(24) << qint64(10) << qint64(9) << 3.5 << amber;
    QTest::newRow("24 15") << qint64(24) << qint64(15) << qint64(11) << 4.0 << orange;
    QTest::newRow("32 5") << qint64(32) << qint64(5) << qint64(9) << 4.0 << yellow;
    QTest::newRow("32 10") << qint64(32) << qint64(10) << qint64(11) << 4.5 << amber;
    QTest::newRow("32 15") << qint64(32) << qint64(15) << qint64(13) << 5.0 << orange;
}

void TestCorePaintPieces::pointCheeseInCustom()
{
    QFETCH(qint64, tile);
    QFETCH(qint64, value);
    QFETCH(qint64, side);
    QFETCH(double, offset);
    QFETCH(QColor, colour);
    useLook(QStringLiteral("custom"), tile);
    const c_snack snack(4, 11, QStringLiteral("cheese"), QStringLiteral("point"), value);
    RecordingSurface g;
    snack.draw(g);
    QCOMPARE(g.ops.size(), 1);
    QCOMPARE(g.ops.first().kind, Kind::fillOval);
    QCOMPARE(g.ops.first().color, colour);
    QCOMPARE(g.ops.first().rect, QRectF(11.0 * tile - offset, 4.0 * tile - offset, side, side));
}

void TestCorePaintPieces::plainCheeseInCustomIsACircle()
{
    for (const qint64 tile : {16, 24, 32}) {
        useLook(QStringLiteral("custom"), tile);
        const c_snack snack(4, 11, QStringLiteral("cheese"), QString(), 0);
        RecordingSurface g;
        snack.draw(g);
        QCOMPARE(g.ops.size(), 1);
        QCOMPARE(g.ops.first().kind, Kind::fillOval);
        QCOMPARE(g.ops.first().color, QColor(0xFF, 0xD7, 0x00));
        // A plain cheese takes the same place and size as the square in the other looks, only
        // round and in a fixed gold.
        const double half = globals::gameWallWidth / 2.0;
        QCOMPARE(g.ops.first().rect, QRectF(11.0 * tile - half, 4.0 * tile - half, tile / 4, tile / 4));
    }
}

void TestCorePaintPieces::starInCustom_data()
{
    QTest::addColumn<qint64>("tile");
    QTest::addColumn<qint64>("row");
    QTest::addColumn<qint64>("column");
    QTest::addColumn<QPointF>("anchor");
    // The anchor is the grid point less half the wall width, truncated: 7*24 - 1.5 = 166.5 becomes
    // 166, and 5*24 - 1.5 = 118.5 becomes 118.
    QTest::newRow("16") << qint64(16) << qint64(5) << qint64(7) << QPointF(111, 79);
    QTest::newRow("24 truncates") << qint64(24) << qint64(5) << qint64(7) << QPointF(166, 118);
    QTest::newRow("32") << qint64(32) << qint64(5) << qint64(7) << QPointF(222, 158);
}

void TestCorePaintPieces::starInCustom()
{
    QFETCH(qint64, tile);
    QFETCH(qint64, row);
    QFETCH(qint64, column);
    QFETCH(QPointF, anchor);
    useLook(QStringLiteral("custom"), tile);
    const c_snack star(row, column, QStringLiteral("star"), QStringLiteral("speedBoost"), 2000);
    RecordingSurface g;
    star.draw(g);
    RecordingSurface expected;
    // drawStar on a separate surface gives the path the snack is expected to match exactly.
    globals::drawStar(expected, qint64(anchor.x()), qint64(anchor.y()));
    QCOMPARE(g.ops.size(), 1);
    QCOMPARE(g.ops.first().kind, Kind::path);
    QCOMPARE(g.ops.first().path, expected.ops.first().path);
    // The same outline at every tile size.
    QCOMPARE(g.ops.first().path.boundingRect().size(), expected.ops.first().path.boundingRect().size());
}

void TestCorePaintPieces::starPath()
{
    RecordingSurface g;
    g.setColor(Qt::blue);
    // The start colour is blue, so the checks below show that drawStar sets its own colour and
    // pen.
    globals::drawStar(g, 111, 79);
    QCOMPARE(g.ops.size(), 1);
    const RecordingSurface::Op &op = g.ops.first();
    QCOMPARE(op.color, QColor(0xFF, 0x00, 0x00));
    QCOMPARE(op.penWidth, 2.0);
    QVERIFY(!op.closed);
    // The outline corners on a 20-unit grid are scaled by 5/7 and shifted to the anchor. The last
    // corner repeats the first, yet the path stays open.
    const int corners[][2] = {{10, 0}, {12, 9}, {19, 9}, {14, 12}, {16, 20}, {10, 15},
                              {4, 20},  {6, 12}, {1, 9},  {8, 9},   {10, 0}};
    QCOMPARE(op.path.elementCount(), 11);
    for (int i = 0; i < 11; ++i) {
        const QPainterPath::Element e = op.path.elementAt(i);
        QCOMPARE(e.type, i == 0 ? QPainterPath::MoveToElement : QPainterPath::LineToElement);
        QCOMPARE(e.x, 111 + 5.0 * corners[i][0] / 7);
        QCOMPARE(e.y, 79 + 5.0 * corners[i][1] / 7);
    }
    // The first corner (10, 0) lands at 111 + 50/7, which is 118 + 1/7.
    QCOMPARE(op.path.elementAt(0).x, 118.0 + 1.0 / 7);
    const QRectF bounds = op.path.boundingRect();
    // The extremes come from corner x 1 and x 19 and from the bottom y of 20, each scaled by 5/7.
    QVERIFY(qAbs(bounds.left() - (111 + 5.0 / 7)) < 1e-9);
    QVERIFY(qAbs(bounds.right() - (111 + 95.0 / 7)) < 1e-9);
    QCOMPARE(bounds.bottom(), 79 + 100.0 / 7);
    // Colour and pen stay set.
    QCOMPARE(g.color(), QColor(0xFF, 0x00, 0x00));
    QCOMPARE(g.penWidth(), 2.0);
}

void TestCorePaintPieces::snacksUnderAnUnknownLookDrawNothing()
{
    useLook(QStringLiteral("modern"), 16);
    // Only the look name changes, without running the setup again, so the draw sees a look it does
    // not know while the earlier modern setup stays in place.
    globals::appearance = QStringLiteral("retro");
    RecordingSurface g;
    for (const char *type : {"cheese", "star"})
        c_snack(4, 4, QString::fromLatin1(type), QStringLiteral("point"), 5).draw(g);
    QVERIFY(g.ops.isEmpty());
    // The snack colour is set all the same, for whatever is drawn next.
    QCOMPARE(g.color(), QColor(0xFF, 0xD7, 0x00));
}

void TestCorePaintPieces::initSnackSetsTheSizeInTwoLooks_data()
{
    QTest::addColumn<QString>("look");
    QTest::addColumn<qint64>("tile");
    QTest::addColumn<qint64>("size");
    QTest::newRow("original 16") << "original" << qint64(16) << qint64(16);
    QTest::newRow("modern 24") << "modern" << qint64(24) << qint64(24);
    QTest::newRow("original 32") << "original" << qint64(32) << qint64(32);
    QTest::newRow("custom keeps it") << "custom" << qint64(24) << qint64(7);
    QTest::newRow("unknown look keeps it") << "retro" << qint64(16) << qint64(7);
    QTest::newRow("other tile size keeps it") << "original" << qint64(20) << qint64(7);
}

void TestCorePaintPieces::initSnackSetsTheSizeInTwoLooks()
{
    QFETCH(QString, look);
    QFETCH(qint64, tile);
    QFETCH(qint64, size);
    useLook(look, tile);
    c_snack snack(3, 3, QStringLiteral("cheese"), QString(), 0);
    // The constructor leaves the size at 0. The 7 set next marks whether initSnack replaced it.
    QCOMPARE(snack.snackSize, 0);
    snack.snackSize = 7;
    snack.initSnack();
    // initSnack sets the size to the tile size only in the original and modern looks at tiles 16,
    // 24 and 32; in every other case the 7 is kept.
    QCOMPARE(snack.snackSize, size);
}

void TestCorePaintPieces::boardPaintsItsSnacksInListOrder()
{
    useLook(QStringLiteral("original"), 16);
    // The board is painted with the game window marked closed.
    globals::wdwGameIsOpen = false;
    c_game board(std::make_shared<BoolGrid>(25, 31));
    RecordingSurface g;
    board.paintSnacks(g);
    // An empty snack list paints nothing.
    QVERIFY(g.ops.isEmpty());

    const QList<QPoint> cells{{9, 4}, {2, 7}, {5, 5}};  // (column, row), not sorted
    for (const QPoint &cell : cells)
        board.aSnacks.emplace_back(cell.y(), cell.x(), QStringLiteral("cheese"), QString(), 0);
    board.paintSnacks(g);
    QCOMPARE(g.ops.size(), cells.size());
    // One square per snack, in the order the snacks were added: the top-left is column*16 - 1 and
    // row*16 - 1, with half the 2-pixel wall taken off.
    for (int i = 0; i < cells.size(); ++i)
        QCOMPARE(g.ops[i].rect.topLeft(), QPointF(cells[i].x() * 16 - 1, cells[i].y() * 16 - 1));
}

QTEST_MAIN(TestCorePaintPieces)
#include "test_core_paint_pieces.moc"
