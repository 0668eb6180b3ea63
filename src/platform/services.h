#pragma once

// The seams between the game and the outside world. Each service is a small
// interface with a real implementation (installed by default) and a test
// double (platform/testing). Tests install their doubles with the setters and
// put the real ones back by passing nullptr.

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QUrl>
#include <memory>

namespace platform {

// ---- Message boxes ----------------------------------------------------------
class Messages {
public:
    virtual ~Messages() = default;
    // Shows a modal message box with one OK button and returns when it is closed.
    virtual void show(const QString &text) = 0;
};
Messages &messages();
void setMessages(Messages *replacement);

// ---- Sound ------------------------------------------------------------------
class SoundClip {
public:
    virtual ~SoundClip() = default;
    virtual void play() = 0;
};
class SoundPlayer {
public:
    virtual ~SoundPlayer() = default;
    // A playable clip of the WAV file at path, or nullptr when it cannot be had.
    virtual std::shared_ptr<SoundClip> load(const QString &path) = 0;
};
SoundPlayer &soundPlayer();
void setSoundPlayer(SoundPlayer *replacement);

// ---- Random numbers ---------------------------------------------------------
class Random {
public:
    virtual ~Random() = default;
    // A whole number from low to high, both included.
    virtual qint64 inRange(qint64 low, qint64 high) = 0;
    // A number from 0 (included) to 1 (excluded).
    virtual double number() = 0;
};
Random &random();
void setRandom(Random *replacement);

// ---- Clock and event pump ---------------------------------------------------
class Clock {
public:
    virtual ~Clock() = default;
    // Milliseconds of a monotonic clock.
    virtual qint64 ticksMs() = 0;
    // Lets the GUI handle its pending events, waiting at most maxWaitMs for them.
    virtual void doEvents(int maxWaitMs) = 0;
    // Today's date on the user's calendar.
    virtual QDate today() = 0;
};
Clock &clock();
void setClock(Clock *replacement);

// ---- Web addresses ----------------------------------------------------------
class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    // Opens the address in the default browser; false when that failed.
    virtual bool open(const QUrl &url) = 0;
};
UrlOpener &urlOpener();
void setUrlOpener(UrlOpener *replacement);

// ---- HTTPS ------------------------------------------------------------------
struct HttpsResponse {
    bool ok = false;        // a complete answer arrived
    bool tooLarge = false;  // the body grew past the most the caller takes
    int status = 0;         // HTTP status code when one arrived
    QByteArray body;
    QString error;          // why the request failed, when ok is false
};
class HttpsClient {
public:
    virtual ~HttpsClient() = default;
    // A synchronous GET; the time-out covers the whole request. A body
    // announced or received beyond maxBodyBytes ends the transfer there: not
    // ok, tooLarge, and no more than maxBodyBytes of it kept.
    virtual HttpsResponse get(const QUrl &url, int timeoutMs, qint64 maxBodyBytes) = 0;
};
HttpsClient &httpsClient();
void setHttpsClient(HttpsClient *replacement);

// ---- Save-file dialog -------------------------------------------------------
class SaveFileDialog {
public:
    virtual ~SaveFileDialog() = default;
    // Asks for a file to write, opening in initialFolder with suggestedName
    // filled in. The path the user chose, or the empty text when cancelled.
    virtual QString askSaveFile(const QString &title, const QString &initialFolder,
                                const QString &suggestedName) = 0;
};
SaveFileDialog &saveFileDialog();
void setSaveFileDialog(SaveFileDialog *replacement);

// ---- Folders ----------------------------------------------------------------
struct Folders {
    QString resources;   // "Resources" beside the executable
    QString appData;     // the user's application-data folder
    QString documents;   // the user's documents folder
};
// The folders in force (the real ones unless a test set others).
Folders folders();
void setFolders(const Folders *replacement);
QString resourcesFolder();
QString appDataFolder();
QString documentsFolder();
// The per-user folder of the game: the application-data folder + the
// application identifier.
QString userFolder();
QString applicationIdentifier();

// The name of the program's own executable file, extension included.
QString executableFileName();

} // namespace platform
