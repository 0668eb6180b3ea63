// The box a footprint surface keeps around what is drawn on it: every pixel
// that the real painter sets for the same operations lies inside it. And a
// repaint of part of the canvas, which skips the operations it finds wholly
// outside the changed region, sets the same pixels inside it as a repaint
// that skips nothing.

#include "core/footprint.h"
#include "core/surface.h"

#include <QPainter>
#include <QTest>
#include <functional>

using Drawing = std::function<void(Surface &)>;
// Registers the std::function type so QTest data columns can carry drawings.
Q_DECLARE_METATYPE(Drawing)

namespace {

// Filled with an opaque colour, so every pixel a drawn picture covers has a nonzero alpha and
// counts as painted in the pixel scan.
QImage picture(int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(QColor(0x20, 0x80, 0xFF));
    return image;
}

} // namespace

class TestCoreFootprint : public QObject {
    Q_OBJECT
private slots:
    void nothingDrawnIsEmpty();
    void coversEveryPixelPainted_data();
    void coversEveryPixelPainted();
    void partialRepaintSkipsNothingVisible_data();
    void partialRepaintSkipsNothingVisible();
};

namespace {

// Drawings of every kind, at whole and fractional positions.
void addDrawings()
{
    // Every edge falls between pixels, so coverage is partial at all four sides.
    QTest::newRow("rectangle between pixels") << Drawing([](Surface &g) { g.fillRect(10.5, 20.25, 7.5, 3.5); });
    QTest::newRow("small oval") << Drawing([](Surface &g) { g.fillOval(30.3, 40.7, 9, 9); });
    QTest::newRow("large oval") << Drawing([](Surface &g) { g.fillOval(5, 5, 90, 70); });
    QTest::newRow("wide line, square cap") << Drawing([](Surface &g) {
        g.setPenWidth(4);
        g.drawLine(20, 30, 60, 30);
    });
    QTest::newRow("round caps, slanted") << Drawing([](Surface &g) {
        g.setPenWidth(5);
        g.setLineCap(LineCap::round);
        g.drawLine(70, 10, 30, 50);
    });
    QTest::newRow("path") << Drawing([](Surface &g) {
        QPainterPath path(QPointF(20, 20));
        path.lineTo(50, 25);
        path.lineTo(35, 60);
        g.setPenWidth(3);
        g.drawPath(path, true);
    });
    // Picture rows in turn: drawn at its own size, scaled from 48×48 to 36×36 at a fractional x,
    // and only a 20×10 source part drawn into a 30×10 target.
    QTest::newRow("picture") << Drawing([](Surface &g) { g.drawPicture(picture(13, 9), 40, 50); });
    QTest::newRow("picture scaled") << Drawing([](Surface &g) { g.drawPicture(picture(48, 48), 25.5, 30, 36, 36); });
    QTest::newRow("part of a picture") << Drawing([](Surface &g) {
        g.drawPicture(picture(60, 20), 10, 10, 30, 10, QRectF(0, 0, 20, 10));
    });
    // The text has letters that reach below the baseline, so the box must cover more than the part
    // above it.
    QTest::newRow("text") << Drawing([](Surface &g) {
        g.setFontSize(22);
        g.drawText(QStringLiteral("SCORE: 1230 Wyj"), 5, 40);
    });
    // Several operations in a row, so the bounds must grow to hold each one.
    QTest::newRow("several, in turn") << Drawing([](Surface &g) {
        g.fillRect(80, 80, 5, 5);
        g.setFontSize(10);
        g.drawText(QStringLiteral("7"), 2, 12);
        g.drawPicture(picture(8, 8), 60, 2);
    });
}

// The painter is clipped to the region either way, so the two images can differ only if the
// surface left out an operation that reaches into the region. Only when skipOutside is set does
// the surface learn the region and skip the operations it judges to lie wholly outside.
QImage paintedThrough(const QRegion &region, bool skipOutside, const Drawing &drawing)
{
    QImage image(100, 100, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setClipRegion(region);
    QPainterSurface surface(painter, 100, 100);
    if (skipOutside)
        surface.setVisibleRegion(region);
    surface.setColor(QColor(0xFF, 0xFF, 0xFF));
    drawing(surface);
    painter.end();
    return image;
}

} // namespace

void TestCoreFootprint::nothingDrawnIsEmpty()
{
    FootprintSurface footprint(100, 100);
    // An empty string, a null image and a zero-width rectangle add nothing to the bounds, and
    // reset empties them again.
    footprint.drawText(QString(), 10, 10);
    footprint.drawPicture(QImage(), 10, 10);
    footprint.fillRect(10, 10, 0, 5);
    QVERIFY(footprint.bounds().isEmpty());
    footprint.fillRect(10, 10, 4, 4);
    QVERIFY(!footprint.bounds().isEmpty());
    footprint.reset();
    QVERIFY(footprint.bounds().isEmpty());
}

void TestCoreFootprint::coversEveryPixelPainted_data()
{
    QTest::addColumn<Drawing>("drawing");
    addDrawings();
}

// Runs the same drawing through the real painter and through the footprint surface, then requires
// every pixel with a nonzero alpha to lie inside the footprint's box.
void TestCoreFootprint::coversEveryPixelPainted()
{
    QFETCH(Drawing, drawing);
    QImage image(100, 100, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        QPainterSurface surface(painter, 100, 100);
        surface.setColor(QColor(0xFF, 0xFF, 0xFF));
        drawing(surface);
    }
    FootprintSurface footprint(100, 100);
    footprint.setColor(QColor(0xFF, 0xFF, 0xFF));
    drawing(footprint);
    const QRect box = footprint.bounds();
    int painted = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(image.pixel(x, y)) == 0)
                continue;
            ++painted;
            if (!box.contains(x, y))
                QFAIL(qPrintable(QStringLiteral("pixel %1,%2 painted outside %3,%4 %5x%6")
                                     .arg(x).arg(y).arg(box.x()).arg(box.y()).arg(box.width()).arg(box.height())));
        }
    }
    // Guards against a pass with nothing painted at all.
    QVERIFY(painted > 0);
    // Generous, not the whole surface.
    QVERIFY(box.width() < 100 || box.height() < 100);
}

void TestCoreFootprint::partialRepaintSkipsNothingVisible_data()
{
    QTest::addColumn<Drawing>("drawing");
    addDrawings();
}

void TestCoreFootprint::partialRepaintSkipsNothingVisible()
{
    QFETCH(Drawing, drawing);
    // A changed region of two small boxes (a piece's old and new cell) moved
    // over the whole canvas, so that its edges pass every edge of the drawing.
    for (int y = -4; y < 100; y += 3) {
        for (int x = -4; x < 100; x += 3) {
            const QRegion region = QRegion(x, y, 4, 5) + QRegion(x + 6, y + 2, 3, 3);
            const QImage whole = paintedThrough(region, false, drawing);
            const QImage partial = paintedThrough(region, true, drawing);
            // Both images must match pixel for pixel, so any operation skipped wrongly fails the
            // test at that position.
            if (whole != partial)
                QFAIL(qPrintable(QStringLiteral("the repaint of the region at %1,%2 left out what it shows").arg(x).arg(y)));
        }
    }
}

QTEST_MAIN(TestCoreFootprint)
#include "test_core_footprint.moc"
