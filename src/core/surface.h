#pragma once

// The drawing surface that the board, its pieces and the header paint on.
//
// A surface holds one current drawing colour, used for fills, lines, paths and
// text alike: an operation that sets no colour draws in the colour the surface
// holds, so the order in which a frame is painted decides some colours. It also
// holds the pen width and line cap of strokes and the font size of text.
//
// Geometry is in pixels, x to the right and y downwards. A stroke (line or
// path) hangs right of and below its points: the pen's top-left corner follows
// the path, so a horizontal line of pen width W from (x1, y) to (x2, y) with a
// square cap covers the strip from (x1, y) to (x2 + W, y + W). Text is placed
// by the start of its baseline; the font size is in pixels. A picture is placed
// by its top-left corner, at its own size or scaled into a box; a picture that
// is missing (null) draws nothing. A new surface holds black, pen width 1,
// square line caps and font size 12.
//
// QPainterSurface draws for real; RecordingSurface records what was drawn so
// that tests and tools can check it without a window.

#include <QColor>
#include <QFont>
#include <QImage>
#include <QLineF>
#include <QList>
#include <QPainterPath>
#include <QPointF>
#include <QRectF>
#include <QRegion>
#include <QString>

class QPainter;

enum class LineCap { flat, square, round };

class Surface {
public:
    virtual ~Surface() = default;

    // Size of the area drawn on, in pixels.
    virtual double width() const = 0;
    virtual double height() const = 0;

    // ---- State -------------------------------------------------------------
    void setColor(const QColor &color) { m_color = color; }
    QColor color() const { return m_color; }
    void setPenWidth(double width) { m_penWidth = width; }
    double penWidth() const { return m_penWidth; }
    void setLineCap(LineCap cap) { m_lineCap = cap; }
    LineCap lineCap() const { return m_lineCap; }
    void setFontSize(double pixels) { m_fontSize = pixels; }
    double fontSize() const { return m_fontSize; }

    // ---- Operations, all in the current colour -------------------------------
    virtual void fillRect(double x, double y, double w, double h) = 0;
    // The oval inscribed in the box.
    virtual void fillOval(double x, double y, double w, double h) = 0;
    // A straight stroke of the current pen width and line cap.
    virtual void drawLine(double x1, double y1, double x2, double y2) = 0;
    // Strokes the path as it stands; `close` asks for a closing segment.
    virtual void drawPath(const QPainterPath &path, bool close) = 0;
    // The picture at its own size, top-left corner at (x, y).
    virtual void drawPicture(const QImage &picture, double x, double y) = 0;
    // The whole picture scaled into the w x h box at (x, y).
    void drawPicture(const QImage &picture, double x, double y, double w, double h)
    {
        drawPicture(picture, x, y, w, h, QRectF(0, 0, picture.width(), picture.height()));
    }
    // The source rectangle of the picture scaled into the w x h box at (x, y).
    virtual void drawPicture(const QImage &picture, double x, double y, double w, double h,
                             const QRectF &source) = 0;
    // Text in the current font size, baseline starting at (x, y).
    virtual void drawText(const QString &text, double x, double y) = 0;
    // Width of the text in the current font size.
    virtual double textWidth(const QString &text) const;

    // The font text is drawn and measured with at a pixel size (DejaVu Sans,
    // from the system's fonts).
    static QFont fontForSize(double pixels);
    static double measureText(const QString &text, double pixels);

private:
    QColor m_color = QColor(0, 0, 0);
    double m_penWidth = 1;
    LineCap m_lineCap = LineCap::square;
    double m_fontSize = 12;
};

// Draws with a QPainter into whatever it paints on (widget, QImage). The
// surface's (0, 0) is the painter's origin as it is when the surface is made;
// width and height name the area the frame covers.
class QPainterSurface final : public Surface {
public:
    QPainterSurface(QPainter &painter, double width, double height);

    double width() const override { return m_width; }
    double height() const override { return m_height; }

    void fillRect(double x, double y, double w, double h) override;
    void fillOval(double x, double y, double w, double h) override;
    void drawLine(double x1, double y1, double x2, double y2) override;
    void drawPath(const QPainterPath &path, bool close) override;
    void drawPicture(const QImage &picture, double x, double y) override;
    using Surface::drawPicture;
    void drawPicture(const QImage &picture, double x, double y, double w, double h,
                     const QRectF &source) override;
    void drawText(const QString &text, double x, double y) override;

    // A repaint of part of the frame: operations that fall wholly outside the
    // region are skipped (the painter's clip keeps the rest inside it).
    void setVisibleRegion(const QRegion &region);

    // Pictures are scaled and converted to the painter's fast pixel format
    // once and kept, and so are small antialiased ovals (snacks); this drops
    // what is kept (tests, memory).
    static void clearPictureCache();
    static int pictureCacheSize();

private:
    void preparePen();
    bool outside(const QRectF &box) const;

    QPainter &m_painter;
    double m_width;
    double m_height;
    bool m_partial = false;
    QRegion m_visible;
    QRect m_visibleBounds;  // the region's bounding box, for a quick first test
};

// Records every operation with the state it was drawn in.
class RecordingSurface final : public Surface {
public:
    enum class Kind { fillRect, fillOval, line, path, picture, text };

    struct Op {
        Kind kind = Kind::fillRect;
        QColor color;
        double penWidth = 0;
        LineCap lineCap = LineCap::square;
        double fontSize = 0;
        QRectF rect;         // fill, oval, picture destination
        QLineF line;         // line
        QPainterPath path;   // path
        bool closed = false; // path
        QImage picture;      // picture
        QRectF source;       // picture: the part of it drawn
        bool scaled = false; // picture: drawn into a box rather than at its own size
        QString text;        // text
        QPointF at;          // text: start of the baseline

        // The picture's identity (the same object as an asset accessor's).
        qint64 pictureKey() const { return picture.cacheKey(); }
    };

    explicit RecordingSurface(double width = 1920, double height = 1080)
        : m_width(width), m_height(height) {}

    double width() const override { return m_width; }
    double height() const override { return m_height; }

    void fillRect(double x, double y, double w, double h) override;
    void fillOval(double x, double y, double w, double h) override;
    void drawLine(double x1, double y1, double x2, double y2) override;
    void drawPath(const QPainterPath &path, bool close) override;
    void drawPicture(const QImage &picture, double x, double y) override;
    using Surface::drawPicture;
    void drawPicture(const QImage &picture, double x, double y, double w, double h,
                     const QRectF &source) override;
    void drawText(const QString &text, double x, double y) override;

    QList<Op> ops;
    // Only the operations of one kind, in drawing order.
    QList<Op> ofKind(Kind kind) const;
    void clear() { ops.clear(); }

private:
    Op stamped(Kind kind) const;

    double m_width;
    double m_height;
};
