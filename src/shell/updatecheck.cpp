/*
 * Fetches the update document over HTTP(S), reads it as a JSON array of entries and lets the first
 * entry whose app name matches this program decide whether a newer version exists. When one does,
 * it shows the news and opens the download page. Every failure inside check() is thrown as
 * PurrowError and turned into a message by foundNewAppVersion, so only that function reports
 * anything to the player. readDocumentEntries runs the same readDocument, readEntry and
 * featureLines steps, so it refuses documents for the same reasons. compareVersions compares
 * dot-separated parts from the left, as numbers where both parts are digits and as text otherwise.
 */
#include "shell/updatecheck.h"

#include "core/trevio.h"
#include "platform/errors.h"
#include "platform/lineend.h"
#include "platform/services.h"
#include "platform/settings.h"
#include "platform/version.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QJsonValue>
#include <QLocale>
#include <QStringList>
#include <cmath>
#include <exception>

namespace updatecheck {

namespace {

// Joined to the settings' scheme, host and port by UpdateCheckSettings::documentUrl.
const QString kDocumentPath = QStringLiteral("/latestVersion.json");

// The texts the player sees.
QString noAnswerText()
{
    return QStringLiteral("Não foi possível verificar atualizações no momento.");
}
QString errorText(const QString &reason)
{
    return QStringLiteral("Erro ao verificar atualizações: ") + reason;
}
QString notFoundText(const QString &name)
{
    return QStringLiteral("O aplicativo '") + name + QStringLiteral("' não foi encontrado no servidor.");
}

// A value of the document as text: strings as they are, anything else the
// way it is written in JSON (2 gives "2", true gives "true", null nothing).
QString jsonText(const QJsonValue &value)
{
    switch (value.type()) {
    case QJsonValue::String:
        return value.toString();
    case QJsonValue::Double: {
        const double number = value.toDouble();
        // Doubles hold every integer exactly only below 2^53 (about 9.007e15), so the cast to
        // qint64 is exact under this bound: 2.0 gives "2", while 1.5 and 1e20 take the shortest
        // form.
        if (std::isfinite(number) && std::trunc(number) == number && std::fabs(number) < 9.0e15)
            return QString::number(static_cast<qint64>(number));
        return QString::number(number, 'g', QLocale::FloatingPointShortest);
    }
    case QJsonValue::Bool:
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QJsonValue::Array:
        return QString::fromUtf8(QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact));
    case QJsonValue::Object:
        return QString::fromUtf8(QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact));
    case QJsonValue::Null:
    case QJsonValue::Undefined:
        break;
    }
    return QString();
}

// One entry of the document with the four values the check reads.
struct Entry {
    QString appName;
    QString latestVersion;
    // Kept as raw JSON because its shape is checked only by featureLines, which check() calls for
    // the deciding entry alone.
    QJsonValue newFeatures;
    QString updateUrl;
};

// index is zero-based and reported one-based. A key that is present with a null value passes here
// and becomes an empty string through jsonText.
QJsonValue requiredValue(const QJsonObject &object, const QString &key, qsizetype index)
{
    const auto found = object.constFind(key);
    if (found == object.constEnd()) {
        throw PurrowError(QStringLiteral("Entry %1 of the update document has no \"%2\".")
                              .arg(index + 1)
                              .arg(key));
    }
    return found.value();
}

// The keys are looked up in the order app_name, latest_version, new_features, update_url, so the
// first missing one in that order is the one named in the error.
Entry readEntry(const QJsonValue &element, qsizetype index)
{
    if (!element.isObject()) {
        throw PurrowError(QStringLiteral("Entry %1 of the update document is not an object.").arg(index + 1));
    }
    const QJsonObject object = element.toObject();
    Entry entry;
    entry.appName = jsonText(requiredValue(object, QStringLiteral("app_name"), index));
    entry.latestVersion = jsonText(requiredValue(object, QStringLiteral("latest_version"), index));
    entry.newFeatures = requiredValue(object, QStringLiteral("new_features"), index);
    entry.updateUrl = jsonText(requiredValue(object, QStringLiteral("update_url"), index));
    return entry;
}

// The feature lines of the deciding entry: an array, or an empty object for
// no lines at all.
QStringList featureLines(const Entry &entry)
{
    QStringList lines;
    if (entry.newFeatures.isArray()) {
        const QJsonArray features = entry.newFeatures.toArray();
        for (const QJsonValue &feature : features)
            lines.append(jsonText(feature));
        return lines;
    }
    // A non-empty object, a string, a number or null all fall through to the throw.
    if (entry.newFeatures.isObject() && entry.newFeatures.toObject().isEmpty())
        return lines;
    throw PurrowError(QStringLiteral("\"new_features\" of \"%1\" is not a list.").arg(entry.appName));
}

// Every line ends with the platform line end, including the last one. With no features the text
// ends right after "Novidades:".
QString newsText(const Entry &entry, const QStringList &features)
{
    const QString end = platform::lineEnd();
    QString text = QStringLiteral("Uma nova versão do aplicativo '") + entry.appName
        + QStringLiteral("' está disponível! Novidades:") + end;
    for (const QString &feature : features)
        text += QStringLiteral("- ") + feature + end;
    return text;
}

QJsonArray readDocument(const QByteArray &body)
{
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(body, &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        throw PurrowError(QStringLiteral("The update document is not valid JSON (%1 at character %2).")
                              .arg(parseError.errorString())
                              .arg(parseError.offset + 1));
    }
    // A document whose top level is a single object is refused as well.
    if (!document.isArray())
        throw PurrowError(QStringLiteral("The update document is not a list of entries."));
    return document.array();
}

// Steps that may fail with an error the check reports; the result as above.
bool check(const UpdateCheckSettings &options, const QString &name)
{
    const platform::HttpsResponse response =
        platform::httpsClient().get(options.documentUrl(), options.timeoutMs, kDocumentSizeLimit);
    // Checked before ok, so an oversized transfer reports its size rather than any other error.
    if (response.tooLarge)
        throw PurrowError(QStringLiteral("the update document is too large"));
    if (!response.ok) {
        throw PurrowError(response.error.isEmpty()
                              ? QStringLiteral("The update server did not answer.")
                              : response.error);
    }
    // Whatever body arrived is the document, whatever the status said: an
    // error page fails as a document that is not JSON.
    if (response.body.isEmpty()) {
        // An empty body is the only failure after the request that shows the "no answer" text
        // instead of throwing.
        platform::messages().show(noAnswerText());
        return false;
    }

    const QJsonArray entries = readDocument(response.body);
    for (qsizetype index = 0; index < entries.size(); ++index) {
        // Entries before the match are read fully, so one of them with a missing key throws even
        // when a later entry names this program. Entries after the match are never read.
        const Entry entry = readEntry(entries.at(index), index);
        // An exact but case-insensitive match: "purrow" matches "Purrow", while "Purrow2" does
        // not.
        if (QString::compare(entry.appName, name, Qt::CaseInsensitive) != 0)
            continue;
        // The first entry with our name decides.
        if (compareVersions(entry.latestVersion, options.runningVersion) <= 0)
            return false;
        // The features and the address are both checked before anything is shown, so a broken
        // entry produces only the error message and never the news.
        const QStringList features = featureLines(entry);
        if (!isWebAddress(entry.updateUrl)) {
            throw PurrowError(QStringLiteral("The download address \"%1\" is not a web address.")
                                  .arg(entry.updateUrl));
        }
        platform::messages().show(newsText(entry, features));
        // The news has already been shown at this point, so a failure to open the page adds an
        // error message after it.
        if (!platform::urlOpener().open(QUrl(entry.updateUrl, QUrl::StrictMode))) {
            throw PurrowError(QStringLiteral("The download page %1 could not be opened.")
                                  .arg(entry.updateUrl));
        }
        return true;
    }
    // Reached when no entry matches, including when the array is empty.
    platform::messages().show(notFoundText(name));
    return false;
}

bool isWholeNumber(const QString &part)
{
    // An empty part (as in "1.") is not a whole number, so it is compared as text.
    if (part.isEmpty())
        return false;
    for (const QChar c : part) {
        // Only the ASCII digits count: signs, spaces and other digit scripts make the part text.
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    return true;
}

// Compares two runs of digits as numbers of any length.
int compareWholeNumbers(const QString &a, const QString &b)
{
    const auto significant = [](const QString &digits) {
        qsizetype first = 0;
        // Strips leading zeros but keeps at least one digit, so "000" becomes "0" and "007"
        // becomes "7".
        while (first + 1 < digits.size() && digits.at(first) == QLatin1Char('0'))
            ++first;
        return digits.mid(first);
    };
    const QString x = significant(a);
    const QString y = significant(b);
    // No numeric conversion is made, so parts of any length compare without overflow. After
    // stripping, the longer run is the larger: "010" against "9" is "10" against "9", which gives
    // 1.
    if (x.size() != y.size())
        return x.size() < y.size() ? -1 : 1;
    // For runs of equal length, character order matches numeric order. The result may be any
    // negative or positive number, and compareVersions reduces it to -1 or 1.
    return x.compare(y);
}

} // namespace

UpdateCheckSettings::UpdateCheckSettings()
    : scheme(QStringLiteral("https")),
      host(QString::fromUtf8(settings::kUpdateHost)),
      port(settings::kUpdatePort),
      runningVersion(QString::fromUtf8(version::kShortVersion))
{
}

QUrl UpdateCheckSettings::documentUrl() const
{
    QUrl url;
    url.setScheme(scheme);
    url.setHost(host);
    // A port of 0 or below leaves the URL without a port, so the scheme's default port is used.
    if (port > 0)
        url.setPort(port);
    url.setPath(kDocumentPath);
    return url;
}

bool foundNewAppVersion(const UpdateCheckSettings &settings)
{
    // A non-empty executableFileName from the settings takes precedence over the running program's
    // file name.
    const QString name = programName(settings.executableFileName.isEmpty()
                                         ? platform::executableFileName()
                                         : settings.executableFileName);
    try {
        return check(settings, name);
    } catch (const PurrowError &error) {
        // Both caught kinds end in the same errorText message followed by false.
        platform::messages().show(errorText(error.message()));
    } catch (const std::exception &error) {
        platform::messages().show(errorText(QString::fromLocal8Bit(error.what())));
    }
    return false;
}

QList<DocumentEntry> readDocumentEntries(const QByteArray &body)
{
    const QJsonArray entries = readDocument(body);
    QList<DocumentEntry> read;
    for (qsizetype index = 0; index < entries.size(); ++index) {
        const Entry entry = readEntry(entries.at(index), index);
        // featureLines is called for every entry here, so any entry whose new_features is not a
        // list or an empty object throws, not just the deciding one.
        read.append({entry.appName, entry.latestVersion, featureLines(entry), entry.updateUrl});
    }
    return read;
}

int compareVersions(const QString &a, const QString &b)
{
    const QStringList left = a.split(QLatin1Char('.'));
    const QStringList right = b.split(QLatin1Char('.'));
    const qsizetype count = std::max(left.size(), right.size());
    const QString missing = QStringLiteral("0");
    // Worked through: "1.10" against "1.9" compares 10 with 9 and gives 1. "1.0" against "1" pads
    // the right with "0" and gives 0. "1.0b" against "1.0a" compares "b" with "a" as text and
    // gives 1.
    for (qsizetype i = 0; i < count; ++i) {
        const QString &x = i < left.size() ? left.at(i) : missing;
        const QString &y = i < right.size() ? right.at(i) : missing;
        const int order = isWholeNumber(x) && isWholeNumber(y)
            ? compareWholeNumbers(x, y)
            : QString::compare(x, y, Qt::CaseInsensitive);
        if (order != 0)
            return order < 0 ? -1 : 1;
    }
    return 0;
}

QString programName(const QString &executableFileName)
{
    return TrevioModules::ext_nameOnly(executableFileName);
}

bool isWebAddress(const QString &address)
{
    const QUrl url(address, QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty())
        return false;
    const QString scheme = url.scheme();
    return scheme.compare(QLatin1String("https"), Qt::CaseInsensitive) == 0
        || scheme.compare(QLatin1String("http"), Qt::CaseInsensitive) == 0;
}

} // namespace updatecheck
