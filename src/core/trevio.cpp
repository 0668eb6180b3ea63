/*
 * Small shared helpers: cutting and padding texts, splitting a file name at its last dot,
 * whole-file UTF-8 reads and writes, a wait that keeps handling events through platform::clock(),
 * finding the screen that shows a window, and turning key names or characters into key codes. The
 * helpers stand apart except that ext_nameOnly builds on trevio_cutRight, getActualWindowPosition
 * writes the shared screenIndex, screenWidth and screenHeight from screenShowingMost's answer, and
 * both getkeyCode overloads end in keyCodeOrZero. Failures either show a message through
 * platform::messages() or throw PurrowError or InvalidArgumentError.
 */
#include "core/trevio.h"

#include "platform/errors.h"
#include "platform/keystate.h"
#include "platform/lineend.h"
#include "platform/openerror.h"
#include "platform/services.h"
#include "platform/wholefile.h"

#include <QFile>
#include <QGuiApplication>
#include <QHash>
#include <QScreen>
#include <QWidget>
#include <algorithm>
#include <limits>

namespace TrevioModules {

namespace {

const QChar kFieldSeparator = QLatin1Char('.');

// The last "."-separated field of a name; the whole name when it has no ".".
QString lastField(const QString &name)
{
    // lastIndexOf gives -1 without a dot, so mid(0) is the whole name; for "a.b.txt" it gives 3
    // and mid(4) is "txt". A name ending in "." gives the empty field.
    return name.mid(name.lastIndexOf(kFieldSeparator) + 1);
}

} // namespace

// ---- Texts ------------------------------------------------------------------

QString trevio_cutRight(const QString &text, quint32 count)
{
    // Computed in qint64 so a count beyond the length cannot wrap as unsigned arithmetic would:
    // "abc" cut by 5 gives keep -2 and the empty text.
    const qint64 keep = qint64(text.size()) - qint64(count);
    if (keep <= 0)
        return QString();
    return text.left(keep);
}

QString trevio_fill_right(const QString &text, qint64 width, const QString &fill)
{
    if (fill.isEmpty() || text.size() >= width)
        return text;
    // As many whole fills as it takes to reach the width: the last one may
    // carry the text past it.
    const qint64 missing = width - text.size();
    // Ceiling division: text "ab", width 5, fill "xy" gives missing 3 and fills (3 + 1) / 2 = 2,
    // so "abxyxy" of length 6.
    const qint64 fills = (missing + fill.size() - 1) / fill.size();
    return text + fill.repeated(fills);
}

// ---- File names ---------------------------------------------------------------

QString ext_extension(const QFileInfo &file, bool withDot)
{
    const QString field = lastField(file.fileName());
    // A name without a dot yields the whole name as its field, so withDot turns "README" into
    // ".README".
    return withDot ? kFieldSeparator + field : field;
}

QString ext_extension(const QString &path, bool withDot)
{
    return ext_extension(QFileInfo(path), withDot);
}

QString ext_nameOnly(const QFileInfo &file)
{
    return ext_nameOnly(file.fileName());
}

QString ext_nameOnly(const QString &text)
{
    // Without this check lastField would return the whole text and cutRight would remove all of it
    // plus one, leaving the empty text.
    if (!text.contains(kFieldSeparator))
        return text;
    const QString field = lastField(text);
    // Removes the field and its dot: "level001.txt" has field "txt", 3 + 1 characters go, leaving
    // "level001".
    return trevio_cutRight(text, quint32(field.size() + 1));
}

// ---- Whole text files ---------------------------------------------------------

void ext_saveText(const QFileInfo &file, const QString &text)
{
    platform::writeWholeFile(file.filePath(), text.toUtf8());
}

void ext_saveText(const QString &path, const QString &text)
{
    ext_saveText(QFileInfo(path), text);
}

QString ext_readText(const QFileInfo &file, bool normalize)
{
    const QString path = file.filePath();
    // An empty path or a missing file returns the empty text with no message, so callers cannot
    // tell it from an empty file.
    if (path.isEmpty() || !QFileInfo::exists(path))
        return QString();

    QFile in(path);
    if (!in.open(QIODevice::ReadOnly)) {
        // The system's error number and message, not Qt's kind of error.
        platform::OpenError why = platform::openForReadingError(path);
        // A zero number means the system gave no error of its own, so Qt's reason is shown
        // instead.
        if (why.number == 0)
            why.message = in.errorString();
        // The caller still receives the empty text after the message, just as for a missing file.
        platform::messages().show(QString::number(why.number) + platform::lineEnd() + why.message);
        return QString();
    }
    const QByteArray bytes = in.readAll();
    // readAll does not report failure itself, so the device's error is checked afterwards; a
    // failed read throws rather than returning part of the file.
    if (in.error() != QFileDevice::NoError)
        throw PurrowError(QStringLiteral("Could not read %1: %2").arg(path, in.errorString()));
    in.close();

    // Bytes that are not valid UTF-8 become replacement characters rather than failing the read.
    const QString text = QString::fromUtf8(bytes);
    return normalize ? platform::toPlatformLineEnds(text) : text;
}

QString ext_readText(const QString &path, bool normalize)
{
    return ext_readText(QFileInfo(path), normalize);
}

// ---- Waiting ----------------------------------------------------------------

void trevio_delay(qint64 amount, const QString &unit)
{
    // The unit must match one key exactly, letter case included, so "S" or "sec" is refused.
    static const QHash<QString, qint64> msPerUnit = {
        {QStringLiteral("ms"), 1},
        {QStringLiteral("s"), 1000},
        {QStringLiteral("m"), 60 * 1000},
        {QStringLiteral("h"), 60 * 60 * 1000},
    };
    const auto found = msPerUnit.constFind(unit);
    if (found == msPerUnit.constEnd())
        throw InvalidArgumentError(QStringLiteral("Tipo inválido. Use 'ms', 's', 'm' ou 'h'."));

    qint64 waitMs = 0;
    // A product too large for qint64, such as a huge count of hours, is clamped to the extreme of
    // the amount's sign instead of wrapping; a clamped negative still returns at once.
    if (qMulOverflow(amount, found.value(), &waitMs))
        waitMs = amount < 0 ? std::numeric_limits<qint64>::min() : std::numeric_limits<qint64>::max();

    platform::Clock &clock = platform::clock();
    // The start is read once; with zero or a negative waitMs the loop condition fails on its first
    // test, since the elapsed time is not negative.
    const qint64 start = clock.ticksMs();
    // Compared as elapsed time, so that a very long wait cannot overflow.
    while (clock.ticksMs() - start < waitMs)
        clock.doEvents(1);
}

// ---- Screens ----------------------------------------------------------------

std::optional<qint64> screenShowingMost(const QList<QRect> &screens, const QRect &window)
{
    // Only an overlap strictly larger than the best so far replaces it, so screens that merely
    // touch the window never win and ties keep the earlier screen.
    qint64 bestArea = 0;
    std::optional<qint64> best;
    // Edges are widened to qint64 so that x + width cannot overflow int.
    const qint64 windowLeft = window.x();
    const qint64 windowTop = window.y();
    const qint64 windowRight = windowLeft + window.width();
    const qint64 windowBottom = windowTop + window.height();
    for (qsizetype i = 0; i < screens.size(); ++i) {
        const QRect &screen = screens.at(i);
        // Overlap on an axis is the smaller right edge minus the larger left edge: a window at x
        // 1800, width 400, over a screen at 0, width 1920, overlaps 1920 - 1800 = 120 pixels; zero
        // or less means none.
        const qint64 overlapX = std::min<qint64>(windowRight, qint64(screen.x()) + screen.width())
                                - std::max<qint64>(windowLeft, screen.x());
        const qint64 overlapY = std::min<qint64>(windowBottom, qint64(screen.y()) + screen.height())
                                - std::max<qint64>(windowTop, screen.y());
        if (overlapX > 0 && overlapY > 0 && overlapX * overlapY > bestArea) {
            bestArea = overlapX * overlapY;
            best = i;
        }
    }
    return best;
}

void getActualWindowPosition(const QList<QRect> &screens, const QRect &window)
{
    const std::optional<qint64> found = screenShowingMost(screens, window);
    if (!found)
        return;
    const QRect &screen = screens.at(*found);
    // The three globals are written together here and only after a screen is found.
    screenIndex = *found;
    screenWidth = screen.width();
    screenHeight = screen.height();
}

void getActualWindowPosition(const QWidget *window)
{
    // A null window leaves the globals untouched.
    if (!window)
        return;
    QList<QRect> screens;
    // Screens are listed in QGuiApplication's order, so screenIndex indexes that list.
    for (const QScreen *screen : QGuiApplication::screens())
        screens.append(screen->geometry());
    getActualWindowPosition(screens, window->geometry());
}

// ---- Key codes --------------------------------------------------------------

namespace {

// A key the key state has no code for counts as A, whose code is 0.
qint64 keyCodeOrZero(int qtKey)
{
    // Any negative result of keyCodeOf is clamped to 0.
    return std::max(platform::KeyState::keyCodeOf(qtKey), 0);
}

} // namespace

qint64 getkeyCode(const QString &name)
{
    static const QHash<QString, int> namedKeys = {
        {QStringLiteral("f1"), Qt::Key_F1},
        {QStringLiteral("f2"), Qt::Key_F2},
        {QStringLiteral("f3"), Qt::Key_F3},
        {QStringLiteral("f4"), Qt::Key_F4},
        {QStringLiteral("f5"), Qt::Key_F5},
        {QStringLiteral("f6"), Qt::Key_F6},
        {QStringLiteral("f7"), Qt::Key_F7},
        {QStringLiteral("f8"), Qt::Key_F8},
        {QStringLiteral("f9"), Qt::Key_F9},
        {QStringLiteral("f10"), Qt::Key_F10},
        {QStringLiteral("f11"), Qt::Key_F11},
        {QStringLiteral("f12"), Qt::Key_F12},
        {QStringLiteral("f13"), Qt::Key_F13},
        {QStringLiteral("f14"), Qt::Key_F14},
        {QStringLiteral("f15"), Qt::Key_F15},
        {QStringLiteral("home"), Qt::Key_Home},
        {QStringLiteral("backspace"), Qt::Key_Backspace},
        {QStringLiteral("end"), Qt::Key_End},
        {QStringLiteral("page up"), Qt::Key_PageUp},
        {QStringLiteral("page down"), Qt::Key_PageDown},
        {QStringLiteral("help"), Qt::Key_Help},
        {QStringLiteral("clear"), Qt::Key_Clear},
        {QStringLiteral("arrow up"), Qt::Key_Up},
        {QStringLiteral("arrow right"), Qt::Key_Right},
        {QStringLiteral("arrow down"), Qt::Key_Down},
        {QStringLiteral("arrow left"), Qt::Key_Left},
    };
    // The whole name is lowered before the lookup, so "Arrow Up" and "ARROW UP" both find the
    // arrow key; multi-word names need exactly one space.
    const QString lower = name.toLower();
    const auto found = namedKeys.constFind(lower);
    if (found != namedKeys.constEnd())
        return keyCodeOrZero(found.value());
    if (lower.isEmpty())
        return 0;
    // Any other name is reduced to its first lowered character, so "Tab" gives the code of T, not
    // the Tab key.
    return getkeyCode(qint64(lower.at(0).unicode()));
}

qint64 getkeyCode(qint64 characterCode)
{
    switch (characterCode) {
    // Control characters with keys of their own are handled before the printable-range test, which
    // would reject them for being below space.
    case 27: return keyCodeOrZero(Qt::Key_Escape);
    case 9: return keyCodeOrZero(Qt::Key_Tab);
    case 13: return keyCodeOrZero(Qt::Key_Return);
    case 8: return keyCodeOrZero(Qt::Key_Backspace);
    default: break;
    }
    // Qt numbers the keys that type printable ASCII characters with the
    // character's code, letters with their capital.
    if (characterCode >= 'a' && characterCode <= 'z')
        characterCode -= 'a' - 'A';
    // Anything outside printable ASCII, such as other control codes, DEL or non-ASCII characters,
    // gives 0 without asking the key state.
    if (characterCode < ' ' || characterCode > '~')
        return 0;
    return keyCodeOrZero(int(characterCode));
}

} // namespace TrevioModules
