// Pixels: the painter surface's strokes, pictures and text, and whole play
// frames of a shipped level in every look and tile size.
//
// With PURROW_SCREENSHOTS_DIR set, every frame painted here is also saved
// there as frame-<look>-<tile>.png, to look at.

#include "core/appearance.h"
#include "core/assets.h"
#include "core/c_game.h"
#include "core/globals.h"
#include "core/leveltext.h"
#include "core/surface.h"
#include "platform/testing/doubles.h"

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QTest>
#include <memory>

namespace {

QString shippedLevel(int number)
{
    QFile file(QStringLiteral(PURROW_SOURCE_DIR "/data/levels/level%1.txt").arg(number, 3, 10, QLatin1Char('0')));
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    // The level text has no line end after its last row.
    QString text = QString::fromUtf8(file.readAll());
    while (text.endsWith(QLatin1Char('\n')) || text.endsWith(QLatin1Char('\r')))
        text.chop(1);
    return text;
}

// A play board as the play window builds it: level parsed with its header,
// pieces on their start cells, sizes and colours, wall lines, snacks.
std::shared_ptr<c_game> playBoard(const QString &levelText)
{
    globals::wdwGameIsOpen = true;
    auto grid = std::make_shared<BoolGrid>(globals::loadLevel(levelText));
    auto board = std::make_shared<c_game>(grid);
    board = board->WithRandomMouseCatPositions(globals::newMouseBornRow, globals::newMouseBornColumn,
                                               globals::newCatBornRow, globals::newCatBornColumn);
    globals::setupGameAppearance();
    board->addLineWalls();
    board->addSnacks();
    return board;
}

// One frame in the play window's order: background, walls, header, snacks,
// cat, mouse, the level box.
void paintFrame(Surface &g, c_game &board, bool paw)
{
    g.setColor(globals::gameBackgroudColor);
    g.fillRect(0, 0, g.width(), g.height());
    board.paintWalls(g);
    board.paintScore(g);
    board.paintMiceLifes(g);
    board.paintSnacks(g);
    board.myCat->draw(g);
    if (globals::gameMices > 0)
        board.myMouse->draw(g);
    if (paw)
        board.paintPaw(g);
    else
        board.paintLevelText(g, globals::gameLevel);
}

QImage paintedFrame(c_game &board, bool paw)
{
    QImage image(int(globals::gameCanvasWidth), int(globals::gameCanvasHeight), QImage::Format_RGB32);
    image.fill(Qt::magenta);  // anything left unpainted shows
    QPainter painter(&image);
    QPainterSurface g(painter, image.width(), image.height());
    paintFrame(g, board, paw);
    return image;
}

// The picture composed over a background, as the painter draws it.
QImage over(const QImage &picture, QColor background)
{
    QImage composed(picture.size(), QImage::Format_RGB32);
    composed.fill(background);
    QPainter painter(&composed);
    painter.drawImage(0, 0, picture);
    return composed;
}

} // namespace

class TestCorePaintFrame : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanupTestCase() { m_platform.reset(); }

    void picturesAtOwnSizeAndScaled();
    void scaledPicturesAreMadeOnce();
    void missingPictureDrawsNothing();
    void ovalsAsIfDrawnAnew_data();
    void ovalsAsIfDrawnAnew();
    void textSitsOnItsBaseline();
    void starStrokeHangsFromItsPath();
    void mouseIsCentredInItsCell_data();
    void mouseIsCentredInItsCell();
    void wholeFrame_data();
    void wholeFrame();
    void mouseAtTheTopOpening_data();
    void mouseAtTheTopOpening();

private:
    std::unique_ptr<platform::testing::TestPlatform> m_platform;
};

void TestCorePaintFrame::initTestCase()
{
    m_platform = std::make_unique<platform::testing::TestPlatform>(QStringLiteral(PURROW_RESOURCES_DIR));
    resetAssetCaches();
    QVERIFY2(!_x_mouseU16().isNull(), "the generated pictures are needed");
    // A spread of snacks in the look "custom", the same on every run.
    m_platform->random.fallback = [state = quint32(12345)](qint64 low, qint64 high) mutable {
        state = state * 1103515245u + 12345u;
        return low + qint64((state >> 8) % quint32(high - low + 1));
    };
}

void TestCorePaintFrame::init()
{
    globals::resetToDefaults();
    QPainterSurface::clearPictureCache();
}

void TestCorePaintFrame::picturesAtOwnSizeAndScaled()
{
    const QImage cat = _x_catR128_modern();
    QImage image(100, 100, QImage::Format_RGB32);
    image.fill(Qt::black);
    {
        QPainter painter(&image);
        QPainterSurface g(painter, 100, 100);
        g.drawPicture(_x_mouseR16(), 5, 7);
        g.drawPicture(cat, 40, 30, 48, 48);
    }
    const QImage mouse = over(_x_mouseR16(), Qt::black);
    QCOMPARE(image.copy(5, 7, 16, 16), mouse);
    const QImage scaled = over(cat.scaled(48, 48, Qt::IgnoreAspectRatio, Qt::SmoothTransformation), Qt::black);
    QCOMPARE(image.copy(40, 30, 48, 48), scaled);
    // Nothing outside the boxes.
    QCOMPARE(image.pixel(4, 7), QColor(Qt::black).rgb());
    QCOMPARE(image.pixel(88, 78), QColor(Qt::black).rgb());
}

void TestCorePaintFrame::scaledPicturesAreMadeOnce()
{
    QImage image(64, 64, QImage::Format_RGB32);
    QPainter painter(&image);
    QPainterSurface g(painter, 64, 64);
    for (int frame = 0; frame < 5; ++frame) {
        g.drawPicture(_x_catL48(), 0, 0, 24, 24);
        g.drawPicture(_x_scoretext(), 0, 0, 129, 21, QRectF(0, 0, 86, 14));
        g.drawPicture(_x_mouseU(), 0, 0);
    }
    // One scaled cat, one scaled caption, and at most one converted icon.
    QVERIFY(QPainterSurface::pictureCacheSize() >= 2);
    QVERIFY(QPainterSurface::pictureCacheSize() <= 3);
}

void TestCorePaintFrame::missingPictureDrawsNothing()
{
    QImage image(20, 20, QImage::Format_RGB32);
    image.fill(Qt::black);
    const QImage before = image;
    {
        QPainter painter(&image);
        QPainterSurface g(painter, 20, 20);
        g.drawPicture(QImage(), 0, 0);
        g.drawPicture(QImage(), 0, 0, 10, 10);
    }
    QCOMPARE(image, before);
    RecordingSurface recording;
    recording.drawPicture(QImage(), 0, 0);
    QVERIFY(recording.ops.isEmpty());
}

void TestCorePaintFrame::ovalsAsIfDrawnAnew_data()
{
    QTest::addColumn<QRectF>("box");
    QTest::newRow("whole pixels") << QRectF(10, 10, 8, 8);
    QTest::newRow("half pixels") << QRectF(10.5, 7.5, 7, 7);
    QTest::newRow("quarter pixel, tall") << QRectF(3.25, 4, 5, 9);
    QTest::newRow("large") << QRectF(1, 2, 70, 66);
}

void TestCorePaintFrame::ovalsAsIfDrawnAnew()
{
    QFETCH(QRectF, box);
    const QColor colour(0xFF, 0xC8, 0x00);
    QImage direct(80, 80, QImage::Format_RGB32);
    direct.fill(Qt::black);
    {
        QPainter painter(&direct);
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.setPen(Qt::NoPen);
        painter.setBrush(colour);
        painter.drawEllipse(box);
    }
    // The second frame comes from what the surface kept.
    for (int frame = 0; frame < 2; ++frame) {
        QImage surface(80, 80, QImage::Format_RGB32);
        surface.fill(Qt::black);
        {
            QPainter painter(&surface);
            QPainterSurface g(painter, 80, 80);
            g.setColor(colour);
            g.fillOval(box.x(), box.y(), box.width(), box.height());
        }
        for (int y = 0; y < 80; ++y)
            for (int x = 0; x < 80; ++x) {
                const QRgb a = direct.pixel(x, y);
                const QRgb b = surface.pixel(x, y);
                QVERIFY2(qAbs(qRed(a) - qRed(b)) <= 2 && qAbs(qGreen(a) - qGreen(b)) <= 2
                             && qAbs(qBlue(a) - qBlue(b)) <= 2,
                         qPrintable(QStringLiteral("%1,%2: %3 %4").arg(x).arg(y).arg(a, 0, 16).arg(b, 0, 16)));
            }
    }
}

void TestCorePaintFrame::textSitsOnItsBaseline()
{
    QImage image(200, 60, QImage::Format_RGB32);
    image.fill(Qt::black);
    {
        QPainter painter(&image);
        QPainterSurface g(painter, 200, 60);
        g.setColor(Qt::white);
        g.setFontSize(20);
        g.drawText(QStringLiteral("SCORE: 50"), 10, 40);
    }
    // Ink above the baseline, none below it (no descenders), starting at x.
    int top = 60, bottom = -1, left = 200, right = -1;
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 200; ++x)
            if (qRed(image.pixel(x, y)) > 128) {
                top = qMin(top, y);
                bottom = qMax(bottom, y);
                left = qMin(left, x);
                right = qMax(right, x);
            }
    QVERIFY(bottom >= 37 && bottom <= 40);
    QVERIFY(top >= 40 - 20 && top <= 40 - 12);
    QVERIFY(left >= 10 && left <= 13);
    // The measured width covers the ink.
    QVERIFY(right <= 10 + Surface::measureText(QStringLiteral("SCORE: 50"), 20) + 1);
}

void TestCorePaintFrame::starStrokeHangsFromItsPath()
{
    QImage image(40, 40, QImage::Format_RGB32);
    image.fill(Qt::black);
    {
        QPainter painter(&image);
        QPainterSurface g(painter, 40, 40);
        QPainterPath path;
        path.moveTo(5, 10);
        path.lineTo(25, 10);
        g.setColor(Qt::white);
        g.setPenWidth(2);
        g.drawPath(path, false);
    }
    // A 2-pixel pen below the path: rows 10 and 11.
    QCOMPARE(qRed(image.pixel(15, 9)), 0);
    QCOMPARE(qRed(image.pixel(15, 10)), 255);
    QCOMPARE(qRed(image.pixel(15, 11)), 255);
    QCOMPARE(qRed(image.pixel(15, 12)), 0);
}

void TestCorePaintFrame::mouseIsCentredInItsCell_data()
{
    QTest::addColumn<qint64>("tile");
    QTest::newRow("16") << qint64(16);
    QTest::newRow("24") << qint64(24);
    QTest::newRow("32") << qint64(32);
}

void TestCorePaintFrame::mouseIsCentredInItsCell()
{
    QFETCH(qint64, tile);
    globals::appearance = QStringLiteral("original");
    globals::gameTileSize = tile;
    globals::setupGameAppearance();
    c_mouse mouse(4, 3);
    mouse.orientation = 180;
    QImage image(int(8 * tile), int(8 * tile), QImage::Format_RGB32);
    image.fill(Qt::black);
    {
        QPainter painter(&image);
        QPainterSurface g(painter, image.width(), image.height());
        mouse.draw(g);
    }
    const QImage sprite = mouse.myMouseD;
    QCOMPARE(sprite.width(), int(tile));
    // Where the sprite landed, found from the pixels.
    const QImage expected = over(sprite, Qt::black);
    QPoint found(-1, -1);
    for (int y = 0; y + tile <= image.height() && found.x() < 0; ++y)
        for (int x = 0; x + tile <= image.width(); ++x)
            if (image.copy(x, y, int(tile), int(tile)) == expected) {
                found = QPoint(x, y);
                break;
            }
    QVERIFY(found.x() >= 0);
    // Its centre lies on the middle of the wall band through the cell's grid
    // point, within the half pixel the truncated offset gives away.
    const double centreX = found.x() + tile / 2.0;
    const double centreY = found.y() + tile / 2.0;
    const double bandX = 3.0 * tile + globals::gameWallWidth / 2.0;
    const double bandY = 4.0 * tile + globals::gameWallWidth / 2.0;
    QVERIFY2(qAbs(centreX - bandX) <= 0.5 && qAbs(centreY - bandY) <= 0.5,
             qPrintable(QStringLiteral("centre %1,%2 band %3,%4").arg(centreX).arg(centreY).arg(bandX).arg(bandY)));
}

void TestCorePaintFrame::wholeFrame_data()
{
    QTest::addColumn<QString>("look");
    QTest::addColumn<qint64>("tile");
    for (const char *look : {"original", "modern", "custom"})
        for (const qint64 tile : {16, 24, 32})
            QTest::addRow("%s %lld", look, tile) << QString::fromLatin1(look) << tile;
}

void TestCorePaintFrame::wholeFrame()
{
    QFETCH(QString, look);
    QFETCH(qint64, tile);
    const QString level = shippedLevel(1);
    QVERIFY(!level.isEmpty());
    globals::appearance = look;
    globals::gameTileSize = tile;
    globals::gameScore = 1250;
    globals::gameMices = 4;
    globals::gameLevel = 1;
    auto board = playBoard(level);
    QCOMPARE(globals::gameMazeColumns, 31);
    QCOMPARE(globals::gameMazeRows, 25);
    QVERIFY(!board->aSnacks.empty());
    if (look == QLatin1String("custom"))
        board->aSnacks.emplace_back(5, 3, QStringLiteral("star"), QStringLiteral("speedBoost"), 2000);

    const QImage frame = paintedFrame(*board, false);
    const QImage withPaw = paintedFrame(*board, true);
    if (const QString dir = qEnvironmentVariable("PURROW_SCREENSHOTS_DIR"); !dir.isEmpty()) {
        QDir().mkpath(dir);
        frame.save(QDir(dir).filePath(QStringLiteral("frame-%1-%2.png").arg(look).arg(tile)));
        withPaw.save(QDir(dir).filePath(QStringLiteral("frame-%1-%2-paw.png").arg(look).arg(tile)));
    }

    // The header's top wall row covers the canvas's first W rows from edge to edge.
    const qint64 wall = globals::gameWallWidth;
    const QRgb wallColour = globals::gameWallColor.rgb();
    for (int x = 0; x < frame.width(); ++x)
        for (int y = 0; y < wall; ++y)
            QCOMPARE(frame.pixel(x, y), wallColour);
    // ... and the bottom border row the last W rows.
    for (int x = 0; x < frame.width(); ++x)
        QCOMPARE(frame.pixel(x, frame.height() - 1), wallColour);
    // Nothing is left unpainted.
    for (int y = 0; y < frame.height(); ++y)
        for (int x = 0; x < frame.width(); ++x)
            QVERIFY(frame.pixel(x, y) != QColor(Qt::magenta).rgb());
    // A corridor cell away from the pieces: its snack's centre in the snack colour.
    const c_snack &snack = board->aSnacks.front();
    if (look != QLatin1String("custom")) {
        const int x = int(snack.column * tile - wall / 2.0 + tile / 8);
        const int y = int(snack.row * tile - wall / 2.0 + tile / 8);
        QCOMPARE(frame.pixel(x, y), globals::gameSnackColor.rgb());
    }
    // The paw shows only where the level number would.
    QVERIFY(frame != withPaw);
    const QRect box(int(board->myPawX), int(board->myPawY), int(tile), int(tile));
    for (int y = 0; y < frame.height(); ++y)
        for (int x = 0; x < frame.width(); ++x)
            if (!box.contains(x, y) && frame.pixel(x, y) != withPaw.pixel(x, y)) {
                // The level number is drawn around the box's middle too.
                QVERIFY2(y < 2 * tile, qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
            }
}

void TestCorePaintFrame::mouseAtTheTopOpening_data()
{
    QTest::addColumn<qint64>("tile");
    QTest::newRow("16") << qint64(16);
    QTest::newRow("32") << qint64(32);
}

void TestCorePaintFrame::mouseAtTheTopOpening()
{
    QFETCH(qint64, tile);
    const QString level = shippedLevel(2);
    QVERIFY(!level.isEmpty());
    globals::appearance = QStringLiteral("modern");
    globals::gameTileSize = tile;
    auto board = playBoard(level);
    board->aSnacks.clear();
    board->myMouse->row = 2;
    board->myMouse->column = globals::portalUp;
    board->myMouse->orientation = 0;
    const QImage frame = paintedFrame(*board, false);
    if (const QString dir = qEnvironmentVariable("PURROW_SCREENSHOTS_DIR"); !dir.isEmpty())
        frame.save(QDir(dir).filePath(QStringLiteral("frame-portal-%1.png").arg(tile)));

    const qint64 offset = qint64(tile / 2.0 - globals::gameWallWidth / 2.0);
    const int x = int(globals::portalUp * tile - offset);
    const int y = int(2 * tile - offset);
    // The 16 x 8 strip over the sprite's top-left corner is background.
    for (int dy = 0; dy < 8; ++dy)
        for (int dx = 0; dx < 16; ++dx)
            QCOMPARE(frame.pixel(x + dx, y + dy), globals::gameBackgroudColor.rgb());
    // The copy stands at the bottom opening: facing another way, that box changes.
    const QRect copyBox(int(globals::portalDown * tile - offset),
                        int((globals::gameMazeRows - 1) * tile - offset), int(tile), int(tile));
    board->myMouse->orientation = 90;
    const QImage noCopy = paintedFrame(*board, false);
    QVERIFY(frame.copy(copyBox) != noCopy.copy(copyBox));
}

QTEST_MAIN(TestCorePaintFrame)
#include "test_core_paint_frame.moc"
