#pragma once

// The update check of the start-up: asks the update server for its document
// "/latestVersion.json" and, when our entry names a newer version than the
// running one, shows what is new and opens the download page.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>

namespace updatecheck {

// The largest update document the check reads; the transfer of a larger one
// ends at this size.
inline constexpr qint64 kDocumentSizeLimit = 1024 * 1024;

// Where and how the check asks. The defaults are the game's own: the update
// host and port of the build settings over HTTPS, the running executable, the running
// short version and a ten-second time-out for the whole request. Tests point
// it at their own server.
struct UpdateCheckSettings {
    QString scheme;              // "https"
    QString host;                // settings::kUpdateHost
    int port;                    // settings::kUpdatePort; -1: the scheme's own port
    QString executableFileName;  // empty: the running program's file name
    QString runningVersion;      // version::kShortVersion
    int timeoutMs = 10000;

    UpdateCheckSettings();
    // The address of the update document on that server.
    QUrl documentUrl() const;
};

// The update check. True only when a newer version was announced: the news
// was shown and the download page opened. Every other outcome (no answer, a
// broken document, no entry for this program, the same or an older version)
// gives false after its message, if it has one; nothing is thrown.
bool foundNewAppVersion(const UpdateCheckSettings &settings = UpdateCheckSettings());

// One entry of the update document as the check reads it: the feature list
// is an array of lines or an empty object for none.
struct DocumentEntry {
    QString appName;
    QString latestVersion;
    QStringList newFeatures;
    QString updateUrl;
};

// Reads a whole update document the way the check does. Throws PurrowError
// with the check's reason for a document it would refuse.
QList<DocumentEntry> readDocumentEntries(const QByteArray &body);

// Orders two version texts by their dot-separated parts, from the left: parts
// that are both whole numbers compare as numbers, any other pair compares as
// text without regard to case; a missing part counts as 0. Returns a negative
// number, 0 or a positive number as a is older than, the same as or newer
// than b.
int compareVersions(const QString &a, const QString &b);

// The name under which the update document lists a program: its executable
// file name without the last extension ("Purrow.exe" gives "Purrow",
// "my.game.exe" gives "my.game", a name without "." stays whole).
QString programName(const QString &executableFileName);

// True when the address is one the check may hand to the browser: an http or
// https address with a host.
bool isWebAddress(const QString &address);

} // namespace updatecheck
