/*
 * Paints onto a QPainter using the surface's colour, pen width, line cap and font size, and can
 * instead record the same calls as a list of operations. Once a visible region is set, the
 * painting surface skips any shape whose pixels cannot touch it. It keeps one font per pixel size,
 * and keeps converted or scaled pictures and small antialiased ovals in bounded caches, so a
 * repeated draw only copies ready pixels. Every QPainterSurface shares these caches, and each
 * cache is emptied all at once when it is full or when clearPictureCache runs. The recording
 * surface stamps each operation with the state at the time of the call and keeps it in ops, where
 * ofKind filters it.
 */
#include "core/surface.h"

#include "core/footprint.h"

#include <QFontMetricsF>
#include <QHash>
#include <QPainter>
#include <QPen>
#include <QCoreApplication>
#include <cmath>
#include <unordered_map>

// ---- Fonts --------------------------------------------------------------------

namespace {

// Rounds to the nearest whole size, with a minimum of 1. For example, 0.4 rounds to 0 and becomes
// 1, and 12.5 rounds to 13.
int pixelSizeOf(double pixels)
{
    const int size = int(std::lround(pixels));
    return size > 0 ? size : 1;
}

struct FontEntry {
    QFont font;
    QFontMetricsF metrics;
};

std::unordered_map<int, FontEntry> &fontEntries()
{
    static std::unordered_map<int, FontEntry> entries;
    return entries;
}

// Runs as a post routine while the application object is destroyed, so the fonts go before that
// object does.
void forgetFonts()
{
    fontEntries().clear();
}

// One font and its metrics per pixel size, made once and kept until the
// application object goes away.
const FontEntry &fontEntry(double pixels)
{
    auto &entries = fontEntries();
    const int size = pixelSizeOf(pixels);
    auto found = entries.find(size);
    if (found != entries.end())
        return found->second;
    // Only the first entry made into an empty map registers forgetFonts. It is therefore
    // registered once per filling of the map, not once per size.
    if (entries.empty())
        qAddPostRoutine(forgetFonts);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(size);
    // References into an unordered_map stay valid as it grows, so the returned entry lasts until
    // the map is cleared.
    return entries.emplace(size, FontEntry{font, QFontMetricsF(font)}).first->second;
}

} // namespace

QFont Surface::fontForSize(double pixels)
{
    return fontEntry(pixels).font;
}

double Surface::measureText(const QString &text, double pixels)
{
    return fontEntry(pixels).metrics.horizontalAdvance(text);
}

double Surface::textWidth(const QString &text) const
{
    return measureText(text, fontSize());
}

// ---- Picture cache --------------------------------------------------------------

namespace {

// A picture ready to be copied straight onto the painter: scaled to its box
// and in the premultiplied format the raster painter blends fastest.
struct PictureKey {
    // picture holds the QImage cacheKey, which changes when the image data changes. A modified
    // picture therefore misses the cache instead of returning old pixels.
    qint64 picture;
    QRectF source;
    int width;   // -1: the picture at its own size
    int height;
    bool operator==(const PictureKey &other) const
    {
        return picture == other.picture && source == other.source && width == other.width
            && height == other.height;
    }
};

// Hashes every field that operator== compares, so equal keys always get equal hashes.
size_t qHash(const PictureKey &key, size_t seed = 0)
{
    return qHashMulti(seed, key.picture, key.source.x(), key.source.y(), key.source.width(),
                      key.source.height(), key.width, key.height);
}

// A full cache is dropped whole rather than evicting one entry. For example, the 513th distinct
// key starts over from an empty cache.
constexpr int kPictureCacheLimit = 512;

QHash<PictureKey, QImage> &pictureCache()
{
    static QHash<PictureKey, QImage> cache;
    return cache;
}

// Pictures already in one of these formats are drawn as they are and never enter the cache.
bool isFastFormat(QImage::Format format)
{
    return format == QImage::Format_ARGB32_Premultiplied || format == QImage::Format_RGB32;
}

// The returned reference points into the cache and is valid only until the next insert or clear,
// so callers draw it at once.
const QImage &cachedPicture(const PictureKey &key, const QImage &picture)
{
    QHash<PictureKey, QImage> &cache = pictureCache();
    auto found = cache.constFind(key);
    if (found != cache.constEnd())
        return *found;
    if (cache.size() >= kPictureCacheLimit)
        cache.clear();
    QImage ready;
    if (key.width < 0) {
        ready = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    } else {
        // The whole picture is used without copying. Otherwise only the source part is copied,
        // widened to whole pixels; a source of (0.5, 0, 10, 10) copies (0, 0, 11, 10). The copy is
        // then scaled to width x height, ignoring the aspect ratio.
        const QImage part = key.source == QRectF(picture.rect())
            ? picture
            : picture.copy(key.source.toAlignedRect());
        ready = part.scaled(key.width, key.height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                    .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    }
    return *cache.insert(key, ready);
}

// A small filled oval, drawn once with antialiasing into a picture of its own
// and copied from then on. Keyed by size, colour and where it falls inside a
// pixel (in 1/64 pixel), so the copy gives the same pixels as drawing it anew.
struct OvalKey {
    // The sizes and fractions are in 1/64 pixel. The fractions give the offset of the oval's
    // top-left corner inside its first pixel.
    int width;
    int height;
    int fractionX;
    int fractionY;
    QRgb colour;
    bool operator==(const OvalKey &other) const = default;
};

size_t qHash(const OvalKey &key, size_t seed = 0)
{
    return qHashMulti(seed, key.width, key.height, key.fractionX, key.fractionY, key.colour);
}

constexpr int kOvalCacheLimit = 256;
// Ovals larger than this in either direction are drawn directly every time and never cached.
constexpr double kOvalLargest = 64;

QHash<OvalKey, QImage> &ovalCache()
{
    static QHash<OvalKey, QImage> cache;
    return cache;
}

// For example, 0.3 becomes lround(19.2) = 19.
int sixtyFourths(double value)
{
    return int(std::lround(value * 64));
}

const QImage &cachedOval(const OvalKey &key)
{
    QHash<OvalKey, QImage> &cache = ovalCache();
    auto found = cache.constFind(key);
    if (found != cache.constEnd())
        return *found;
    if (cache.size() >= kOvalCacheLimit)
        cache.clear();
    // For example, width 640 (10 px) with fractionX 32 (0.5 px) puts the box from 0.5 to 10.5, and
    // the image is ceil(10.5) + 1 = 12 pixels wide.
    const QRectF box(key.fractionX / 64.0, key.fractionY / 64.0, key.width / 64.0, key.height / 64.0);
    QImage oval(int(std::ceil(box.right())) + 1, int(std::ceil(box.bottom())) + 1,
                QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined contents, so it is cleared before the oval is drawn.
    oval.fill(Qt::transparent);
    {
        QPainter painter(&oval);
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor::fromRgba(key.colour));
        painter.drawEllipse(box);
    }
    return *cache.insert(key, oval);
}

bool isWhole(double value)
{
    // The 1e-9 tolerance lets values such as 20.0000000001 count as whole.
    return std::abs(value - std::round(value)) < 1e-9;
}

Qt::PenCapStyle qtCap(LineCap cap)
{
    // square is both its own case and the fallback for any other value.
    switch (cap) {
    case LineCap::flat:
        return Qt::FlatCap;
    case LineCap::round:
        return Qt::RoundCap;
    case LineCap::square:
        break;
    }
    return Qt::SquareCap;
}

} // namespace

// ---- QPainterSurface ------------------------------------------------------------

QPainterSurface::QPainterSurface(QPainter &painter, double width, double height)
    : m_painter(painter), m_width(width), m_height(height)
{
    // Antialiasing and smooth scaling start off. The few draws that need them switch them on and
    // back off, so every other draw stays pixel-exact.
    m_painter.setRenderHint(QPainter::Antialiasing, false);
    m_painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
}

// Static: empties the caches for every surface, not just this one.
void QPainterSurface::clearPictureCache()
{
    pictureCache().clear();
    ovalCache().clear();
}

int QPainterSurface::pictureCacheSize()
{
    return int(pictureCache().size());
}

void QPainterSurface::setVisibleRegion(const QRegion &region)
{
    // No call shown clears m_partial, so the region stays in force for the rest of this surface's
    // life.
    m_partial = true;
    m_visible = region;
    m_visibleBounds = region.boundingRect();
}

bool QPainterSurface::outside(const QRectF &box) const
{
    if (!m_partial)
        return false;
    // A repaint of a few cells asks this of every wall and snack: most lie
    // far from the region's bounding box, which plain comparisons settle.
    // The margin covers the pixel rounding and the pixel added all round
    // below, so nothing this skips could reach the region.
    constexpr double kMargin = 3;
    const QRectF b = box.normalized();
    if (b.right() < m_visibleBounds.left() - kMargin || b.left() > m_visibleBounds.right() + kMargin
        || b.bottom() < m_visibleBounds.top() - kMargin || b.top() > m_visibleBounds.bottom() + kMargin)
        return true;
    return !m_visible.intersects(footprint::pixelsAround(box));
}

void QPainterSurface::preparePen()
{
    // The brush is cleared so that the paths drawn next are stroked and not filled.
    QPen pen(color(), penWidth(), Qt::SolidLine, qtCap(lineCap()), Qt::MiterJoin);
    m_painter.setPen(pen);
    m_painter.setBrush(Qt::NoBrush);
}

void QPainterSurface::fillRect(double x, double y, double w, double h)
{
    if (outside(QRectF(x, y, w, h)))
        return;
    m_painter.fillRect(QRectF(x, y, w, h), color());
}

void QPainterSurface::fillOval(double x, double y, double w, double h)
{
    // An oval with zero or negative width or height draws nothing.
    if (w <= 0 || h <= 0 || outside(QRectF(x, y, w, h)))
        return;
    if (w <= kOvalLargest && h <= kOvalLargest) {
        // The position is split into a whole pixel and a 1/64 remainder. An oval at x = 10.25 and
        // one at x = 11.25 of the same size and colour both have fractionX 16 and share one
        // picture.
        const double left = std::floor(x);
        const double top = std::floor(y);
        const OvalKey key{sixtyFourths(w), sixtyFourths(h), sixtyFourths(x - left),
                          sixtyFourths(y - top), color().rgba()};
        m_painter.drawImage(QPointF(left, top), cachedOval(key));
        return;
    }
    // Large ovals are antialiased directly, and the hint is switched back off afterwards.
    m_painter.setRenderHint(QPainter::Antialiasing, true);
    m_painter.setPen(Qt::NoPen);
    m_painter.setBrush(color());
    m_painter.drawEllipse(QRectF(x, y, w, h));
    m_painter.setRenderHint(QPainter::Antialiasing, false);
}

void QPainterSurface::drawLine(double x1, double y1, double x2, double y2)
{
    // A pen width of zero or less draws nothing.
    if (penWidth() <= 0 || outside(footprint::ofLine(x1, y1, x2, y2, penWidth())))
        return;
    // QPainter centres a stroke on its path; move it so that it hangs right and down.
    const double half = penWidth() / 2;
    preparePen();
    // With a 2-pixel pen the shift is 1, so a horizontal line at y = 5 covers rows 5 and 6 instead
    // of 4 and 5.
    m_painter.drawLine(QPointF(x1 + half, y1 + half), QPointF(x2 + half, y2 + half));
}

void QPainterSurface::drawPath(const QPainterPath &path, bool close)
{
    if (penWidth() <= 0 || outside(footprint::ofPath(path, penWidth())))
        return;
    const double half = penWidth() / 2;
    // Applies the same half-pen shift as drawLine. Closing adds a segment back to the start of the
    // last subpath.
    QPainterPath stroked = path.translated(half, half);
    if (close)
        stroked.closeSubpath();
    preparePen();
    m_painter.setRenderHint(QPainter::Antialiasing, true);
    m_painter.drawPath(stroked);
    m_painter.setRenderHint(QPainter::Antialiasing, false);
}

void QPainterSurface::drawPicture(const QImage &picture, double x, double y)
{
    if (picture.isNull() || outside(QRectF(x, y, picture.width(), picture.height())))
        return;
    if (isFastFormat(picture.format())) {
        m_painter.drawImage(QPointF(x, y), picture);
        return;
    }
    // A width of -1 requests only a format conversion of the whole picture.
    const PictureKey key{picture.cacheKey(), QRectF(picture.rect()), -1, -1};
    m_painter.drawImage(QPointF(x, y), cachedPicture(key, picture));
}

void QPainterSurface::drawPicture(const QImage &picture, double x, double y, double w, double h,
                                  const QRectF &source)
{
    if (picture.isNull() || w <= 0 || h <= 0 || source.isEmpty() || outside(QRectF(x, y, w, h)))
        return;
    // Only whole sizes up to 4096 use the cache. For example, w = 32.0 is cached, while w = 32.5
    // is scaled smoothly on every draw.
    if (isWhole(w) && isWhole(h) && w <= 4096 && h <= 4096) {
        const PictureKey key{picture.cacheKey(), source, int(std::lround(w)), int(std::lround(h))};
        m_painter.drawImage(QPointF(x, y), cachedPicture(key, picture));
        return;
    }
    m_painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    m_painter.drawImage(QRectF(x, y, w, h), picture, source);
    m_painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
}

void QPainterSurface::drawText(const QString &text, double x, double y)
{
    // m_partial is tested first so the text footprint is computed only when a region is set.
    if (text.isEmpty() || (m_partial && outside(footprint::ofText(text, x, y, fontSize()))))
        return;
    const QFont &font = fontEntry(fontSize()).font;
    // The font is set only when it differs from the painter's current font.
    if (m_painter.font() != font)
        m_painter.setFont(font);
    // Text uses a plain pen of the current colour. The pen width and cap do not apply to text.
    m_painter.setPen(color());
    m_painter.drawText(QPointF(x, y), text);
}

// ---- RecordingSurface -----------------------------------------------------------

RecordingSurface::Op RecordingSurface::stamped(Kind kind) const
{
    // Each operation keeps the colour, pen width, line cap and font size in force when it was
    // made.
    Op op;
    op.kind = kind;
    op.color = color();
    op.penWidth = penWidth();
    op.lineCap = lineCap();
    op.fontSize = fontSize();
    return op;
}

void RecordingSurface::fillRect(double x, double y, double w, double h)
{
    Op op = stamped(Kind::fillRect);
    op.rect = QRectF(x, y, w, h);
    // Unlike the painting surface, recording skips no calls: zero sizes and shapes outside any
    // region are all kept.
    ops.append(op);
}

void RecordingSurface::fillOval(double x, double y, double w, double h)
{
    Op op = stamped(Kind::fillOval);
    op.rect = QRectF(x, y, w, h);
    ops.append(op);
}

void RecordingSurface::drawLine(double x1, double y1, double x2, double y2)
{
    Op op = stamped(Kind::line);
    op.line = QLineF(x1, y1, x2, y2);
    ops.append(op);
}

void RecordingSurface::drawPath(const QPainterPath &path, bool close)
{
    Op op = stamped(Kind::path);
    op.path = path;
    op.closed = close;
    ops.append(op);
}

void RecordingSurface::drawPicture(const QImage &picture, double x, double y)
{
    // A null picture is not recorded, just as the painting surface draws nothing for one.
    if (picture.isNull())
        return;
    Op op = stamped(Kind::picture);
    op.picture = picture;
    op.rect = QRectF(x, y, picture.width(), picture.height());
    op.source = QRectF(picture.rect());
    // scaled tells an own-size draw apart from the overload that takes a size and a source
    // rectangle.
    op.scaled = false;
    ops.append(op);
}

void RecordingSurface::drawPicture(const QImage &picture, double x, double y, double w, double h,
                                   const QRectF &source)
{
    if (picture.isNull())
        return;
    Op op = stamped(Kind::picture);
    op.picture = picture;
    op.rect = QRectF(x, y, w, h);
    op.source = source;
    op.scaled = true;
    ops.append(op);
}

void RecordingSurface::drawText(const QString &text, double x, double y)
{
    Op op = stamped(Kind::text);
    op.text = text;
    op.at = QPointF(x, y);
    ops.append(op);
}

QList<RecordingSurface::Op> RecordingSurface::ofKind(Kind kind) const
{
    // Returns copies of the matching operations in the order they were made.
    QList<Op> found;
    for (const Op &op : ops)
        if (op.kind == kind)
            found.append(op);
    return found;
}
