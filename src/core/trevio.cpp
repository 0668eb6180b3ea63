#include "core/trevio.h"

#include "platform/errors.h"
#include "platform/lineend.h"
#include "platform/openerror.h"
#include "platform/services.h"

#include <QFile>
#include <QGuiApplication>
#include <QHash>
#include <QSaveFile>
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
    return name.mid(name.lastIndexOf(kFieldSeparator) + 1);
}

} // namespace

// ---- Texts ------------------------------------------------------------------

QString trevio_cutRight(const QString &text, quint32 count)
{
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
    const qint64 fills = (missing + fill.size() - 1) / fill.size();
    return text + fill.repeated(fills);
}

// ---- File names ---------------------------------------------------------------

QString ext_extension(const QFileInfo &file, bool withDot)
{
    const QString field = lastField(file.fileName());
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
    if (!text.contains(kFieldSeparator))
        return text;
    const QString field = lastField(text);
    return trevio_cutRight(text, quint32(field.size() + 1));
}

// ---- Whole text files ---------------------------------------------------------

void ext_saveText(const QFileInfo &file, const QString &text)
{
    const QString path = file.filePath();
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly))
        throw PurrowError(QStringLiteral("Could not create %1: %2").arg(path, out.errorString()));
    const QByteArray bytes = text.toUtf8();
    if (out.write(bytes) != bytes.size()) {
        const QString reason = out.errorString();
        out.cancelWriting();
        throw PurrowError(QStringLiteral("Could not write %1: %2").arg(path, reason));
    }
    if (!out.commit())
        throw PurrowError(QStringLiteral("Could not write %1: %2").arg(path, out.errorString()));
}

void ext_saveText(const QString &path, const QString &text)
{
    ext_saveText(QFileInfo(path), text);
}

QString ext_readText(const QFileInfo &file, bool normalize)
{
    const QString path = file.filePath();
    if (path.isEmpty() || !QFileInfo::exists(path))
        return QString();

    QFile in(path);
    if (!in.open(QIODevice::ReadOnly)) {
        // The system's error number and message, not Qt's kind of error.
        platform::OpenError why = platform::openForReadingError(path);
        if (why.number == 0)
            why.message = in.errorString();
        platform::messages().show(QString::number(why.number) + platform::lineEnd() + why.message);
        return QString();
    }
    const QByteArray bytes = in.readAll();
    if (in.error() != QFileDevice::NoError)
        throw PurrowError(QStringLiteral("Could not read %1: %2").arg(path, in.errorString()));
    in.close();

    QString text = QString::fromUtf8(bytes);
    if (normalize) {
        text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
        text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
        if (platform::lineEnd() != QLatin1String("\n"))
            text.replace(QLatin1String("\n"), platform::lineEnd());
    }
    return text;
}

QString ext_readText(const QString &path, bool normalize)
{
    return ext_readText(QFileInfo(path), normalize);
}

// ---- Waiting ----------------------------------------------------------------

void trevio_delay(qint64 amount, const QString &unit)
{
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
    if (qMulOverflow(amount, found.value(), &waitMs))
        waitMs = amount < 0 ? std::numeric_limits<qint64>::min() : std::numeric_limits<qint64>::max();

    platform::Clock &clock = platform::clock();
    const qint64 start = clock.ticksMs();
    // Compared as elapsed time, so that a very long wait cannot overflow.
    while (clock.ticksMs() - start < waitMs)
        clock.doEvents(1);
}

// ---- Screens ----------------------------------------------------------------

std::optional<qint64> screenShowingMost(const QList<QRect> &screens, const QRect &window)
{
    qint64 bestArea = 0;
    std::optional<qint64> best;
    const qint64 windowLeft = window.x();
    const qint64 windowTop = window.y();
    const qint64 windowRight = windowLeft + window.width();
    const qint64 windowBottom = windowTop + window.height();
    for (qsizetype i = 0; i < screens.size(); ++i) {
        const QRect &screen = screens.at(i);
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
    screenIndex = *found;
    screenWidth = screen.width();
    screenHeight = screen.height();
}

void getActualWindowPosition(const QWidget *window)
{
    if (!window)
        return;
    QList<QRect> screens;
    for (const QScreen *screen : QGuiApplication::screens())
        screens.append(screen->geometry());
    getActualWindowPosition(screens, window->geometry());
}

// ---- Key codes --------------------------------------------------------------

qint64 getkeyCode(const QString &name)
{
    static const QHash<QString, qint64> namedKeys = {
        {QStringLiteral("f1"), 122},          {QStringLiteral("f2"), 120},
        {QStringLiteral("f3"), 99},           {QStringLiteral("f4"), 118},
        {QStringLiteral("f5"), 96},           {QStringLiteral("f6"), 97},
        {QStringLiteral("f7"), 98},           {QStringLiteral("f8"), 100},
        {QStringLiteral("f9"), 101},          {QStringLiteral("f10"), 109},
        {QStringLiteral("f11"), 103},         {QStringLiteral("f12"), 111},
        {QStringLiteral("f13"), 105},         {QStringLiteral("f14"), 107},
        {QStringLiteral("f15"), 113},         {QStringLiteral("home"), 115},
        {QStringLiteral("backspace"), 51},    {QStringLiteral("end"), 119},
        {QStringLiteral("page up"), 116},     {QStringLiteral("page down"), 121},
        {QStringLiteral("help"), 114},        {QStringLiteral("clear"), 71},
        {QStringLiteral("arrow up"), 126},    {QStringLiteral("arrow right"), 124},
        {QStringLiteral("arrow down"), 125},  {QStringLiteral("arrow left"), 123},
    };
    const QString lower = name.toLower();
    const auto found = namedKeys.constFind(lower);
    if (found != namedKeys.constEnd())
        return found.value();
    if (lower.isEmpty())
        return 0;
    return getkeyCode(qint64(lower.at(0).unicode()));
}

qint64 getkeyCode(qint64 characterCode)
{
    // Letters A to Z, in alphabetical order.
    static constexpr qint64 letters[26] = {0,  11, 8,  2,  14, 3,  5,  4,  34, 38, 40, 37, 46,
                                           45, 31, 35, 12, 15, 1,  17, 32, 9,  13, 7,  16, 6};
    // Digits 0 to 9.
    static constexpr qint64 digits[10] = {29, 18, 19, 20, 21, 23, 22, 26, 28, 25};

    if (characterCode >= 'A' && characterCode <= 'Z')
        return letters[characterCode - 'A'];
    if (characterCode >= 'a' && characterCode <= 'z')
        return letters[characterCode - 'a'];
    if (characterCode >= '0' && characterCode <= '9')
        return digits[characterCode - '0'];

    switch (characterCode) {
    case 27: return 53;   // escape
    case 9: return 48;    // tab
    case 13: return 36;   // return
    case 8: return 51;    // backspace
    case ' ': return 49;
    case '=': return 24;
    case '-': return 27;
    case '[': return 33;
    case ']': return 30;
    case ';': return 41;
    case '/': return 44;
    case ',': return 43;
    case '.': return 47;
    // The apostrophe is typed by the quote key (39); the asterisk is the
    // keypad's multiply key (67), the one key that types it on its own.
    case '\'': return 39;
    case '*': return 67;
    default: return 0;
    }
}

} // namespace TrevioModules
