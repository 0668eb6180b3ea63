/*
 * Holds the real implementations of the game's outside-world services and the slots through which
 * the game reaches them. Each slot returns the replacement a test set, or else a function-local
 * static real object built on first use; setting nullptr goes back to it. The folders work the
 * same way, with a copied Folders value and a flag. The HTTPS client runs its own event loop for
 * each request, taking the body in chunks under a byte limit and a deadline.
 */
#include "platform/services.h"

#include "platform/settings.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <algorithm>
#include <QNetworkRequest>
#include <QRandomGenerator>
#include <QSslConfiguration>
#include <QSoundEffect>
#include <QStandardPaths>
#include <QTimer>

namespace platform {

namespace {

class RealMessages final : public Messages {
public:
    void show(const QString &text) override
    {
        // The box is modal: exec() runs its own event loop until OK closes it.
        QMessageBox box;
        box.setText(text);
        box.setStandardButtons(QMessageBox::Ok);
        box.exec();
    }
};

class QtSoundClip final : public SoundClip {
public:
    explicit QtSoundClip(const QString &path)
    {
        m_effect.setSource(QUrl::fromLocalFile(path));
    }
    void play() override { m_effect.play(); }

private:
    QSoundEffect m_effect;
};

class RealSoundPlayer final : public SoundPlayer {
public:
    std::shared_ptr<SoundClip> load(const QString &path) override
    {
        // A path that is not a regular file, missing or a folder, gives nullptr instead of a clip.
        if (!QFileInfo(path).isFile())
            return nullptr;
        return std::make_shared<QtSoundClip>(path);
    }
};

class RealRandom final : public Random {
public:
    qint64 inRange(qint64 low, qint64 high) override
    {
        // Reversed bounds are swapped, so inRange(6, 1) draws from 1 to 6 just like inRange(1, 6).
        if (high < low)
            std::swap(low, high);
        // bounded() leaves out its upper bound, hence high + 1: inRange(1, 6) calls bounded(1, 7).
        return QRandomGenerator::global()->bounded(low, high + 1);
    }
    double number() override { return QRandomGenerator::global()->generateDouble(); }
};

class RealClock final : public Clock {
public:
    // The timer starts when this object is made, on the first clock() call, so ticks count from
    // then.
    RealClock() { m_elapsed.start(); }
    qint64 ticksMs() override { return m_elapsed.elapsed(); }
    void doEvents(int maxWaitMs) override
    {
        QCoreApplication::processEvents(QEventLoop::AllEvents, maxWaitMs);
    }
    QDate today() override { return QDate::currentDate(); }

private:
    QElapsedTimer m_elapsed;
};

class RealUrlOpener final : public UrlOpener {
public:
    bool open(const QUrl &url) override { return QDesktopServices::openUrl(url); }
};

class RealHttpsClient final : public HttpsClient {
    static constexpr qint64 kReadChunk = 64 * 1024;

public:
    HttpsResponse get(const QUrl &url, int timeoutMs, qint64 maxBodyBytes) override
    {
        HttpsResponse response;
        QNetworkAccessManager manager;
        QNetworkRequest request(url);
        request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                             QNetworkRequest::NoLessSafeRedirectPolicy);
        const QString testAuthority = QString::fromUtf8(settings::kUpdateTestAuthority);
        if (!testAuthority.isEmpty()) {
            // Trusted besides the system's authorities, never instead of
            // them; an unreadable file adds nothing and the server is refused.
            QSslConfiguration ssl = request.sslConfiguration();
            ssl.addCaCertificates(testAuthority);
            request.setSslConfiguration(ssl);
        }
        QNetworkReply *reply = manager.get(request);
        // The body is taken as it arrives, and the transfer ends as soon as it
        // is announced or grows beyond the limit: a huge answer never sits
        // whole in memory.
        reply->setReadBufferSize(kReadChunk);
        const auto tooLarge = [&] {
            response.tooLarge = true;
            reply->abort();
        };
        // A Content-Length beyond the limit aborts the reply before any of the body is read.
        QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, [&] {
            const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
            if (length.isValid() && length.toLongLong() > maxBodyBytes)
                tooLarge();
        });
        // Moves what is available into the body a chunk at a time without passing the limit. With
        // a limit of 100000, a 90000-byte body and 20000 bytes available: room is 10000, chunk
        // 10000, the body reaches 100000, and since 20000 exceeds 10000 the reply is aborted as
        // too large.
        const auto take = [&] {
            while (!response.tooLarge && reply->bytesAvailable() > 0) {
                const qint64 available = reply->bytesAvailable();
                const qint64 room = maxBodyBytes - response.body.size();
                const qint64 chunk = std::min({available, room, kReadChunk});
                // Grown by doubling, but never beyond the limit.
                const qint64 needed = response.body.size() + chunk;
                if (needed > response.body.capacity())
                    response.body.reserve(std::min(maxBodyBytes, std::max(needed, 2 * response.body.capacity())));
                response.body += reply->read(chunk);
                if (available > room)
                    tooLarge();
            }
        };
        QObject::connect(reply, &QNetworkReply::readyRead, reply, take);
        QEventLoop loop;
        QTimer deadline;
        deadline.setSingleShot(true);
        bool timedOut = false;
        // abort() makes the reply emit finished, which quits the loop below.
        QObject::connect(&deadline, &QTimer::timeout, &loop, [&] {
            timedOut = true;
            reply->abort();
        });
        QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        deadline.start(timeoutMs);
        // A reply that has already finished will not emit finished again, so the loop would never
        // quit; it is skipped.
        if (!reply->isFinished())
            loop.exec(QEventLoop::ExcludeUserInputEvents);
        deadline.stop();

        // An invalid attribute, when no status arrived, gives 0.
        response.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        // An error status from the server is still a complete answer (its body
        // is the server's error page); only a broken transfer is a failure.
        const QNetworkReply::NetworkError error = reply->error();
        // A status of 400 or more counts as an error status only when Qt's error lies in its
        // content or server error ranges; a 404 is then ok, with its status and the error page as
        // body.
        const bool errorStatus = response.status >= 400
            && ((error >= QNetworkReply::ContentAccessDenied && error <= QNetworkReply::UnknownContentError)
                || (error >= QNetworkReply::InternalServerError && error <= QNetworkReply::UnknownServerError));
        // After a time-out the bytes still waiting are not taken.
        if (!timedOut)
            take();  // what arrived since the last readyRead
        // tooLarge is checked first, so a size cut is reported as such even if the deadline fired
        // as well.
        if (response.tooLarge) {
            response.error = QStringLiteral("The answer is larger than %1 bytes.").arg(maxBodyBytes);
        } else if (timedOut) {
            response.error = QStringLiteral("The request timed out.");
        } else if (error != QNetworkReply::NoError && !errorStatus) {
            response.error = reply->errorString();
        } else {
            response.ok = true;
        }
        // The reply is freed here; the connections that used it as their context go with it.
        delete reply;
        return response;
    }
};

class RealSaveFileDialog final : public SaveFileDialog {
public:
    QString askSaveFile(const QString &title, const QString &initialFolder, const QString &suggestedName) override
    {
        // QDir::filePath joins the folder and the suggested name into the path the dialog starts
        // from.
        return QFileDialog::getSaveFileName(nullptr, title, QDir(initialFolder).filePath(suggestedName));
    }
};

// One slot per service. current stays null until a test sets a replacement or get() first runs.
// Real is a function-local static, one per instantiation, built on first use and returned again
// whenever a test clears the slot.
template <typename Service, typename Real>
struct Slot {
    Service *current = nullptr;
    Service &get()
    {
        if (!current) {
            static Real real;
            current = &real;
        }
        return *current;
    }
    // The slot does not own the replacement, which must outlive its use; nullptr brings the real
    // object back at the next get().
    void set(Service *replacement) { current = replacement; }
};

Slot<Messages, RealMessages> g_messages;
Slot<SoundPlayer, RealSoundPlayer> g_sound;
Slot<Random, RealRandom> g_random;
Slot<Clock, RealClock> g_clock;
Slot<UrlOpener, RealUrlOpener> g_urls;
Slot<HttpsClient, RealHttpsClient> g_https;
Slot<SaveFileDialog, RealSaveFileDialog> g_saveDialog;

// Tells a test's folders from the real ones, which are worked out again on every call.
bool g_foldersSet = false;
Folders g_folders;

} // namespace

Messages &messages() { return g_messages.get(); }
void setMessages(Messages *replacement) { g_messages.set(replacement); }
SoundPlayer &soundPlayer() { return g_sound.get(); }
void setSoundPlayer(SoundPlayer *replacement) { g_sound.set(replacement); }
Random &random() { return g_random.get(); }
void setRandom(Random *replacement) { g_random.set(replacement); }
Clock &clock() { return g_clock.get(); }
void setClock(Clock *replacement) { g_clock.set(replacement); }
UrlOpener &urlOpener() { return g_urls.get(); }
void setUrlOpener(UrlOpener *replacement) { g_urls.set(replacement); }
HttpsClient &httpsClient() { return g_https.get(); }
void setHttpsClient(HttpsClient *replacement) { g_https.set(replacement); }
SaveFileDialog &saveFileDialog() { return g_saveDialog.get(); }
void setSaveFileDialog(SaveFileDialog *replacement) { g_saveDialog.set(replacement); }

Folders folders()
{
    if (g_foldersSet)
        return g_folders;
    Folders real;
    real.resources = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("Resources"));
    // The generic data location is shared by programs; userFolder() adds the application
    // identifier below it.
    real.appData = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    real.documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return real;
}

void setFolders(const Folders *replacement)
{
    // nullptr clears the flag and the stored copy; otherwise the folders are copied, so later
    // changes to the caller's struct count only once it is set again.
    g_foldersSet = replacement != nullptr;
    g_folders = replacement ? *replacement : Folders{};
}

QString resourcesFolder() { return folders().resources; }
QString appDataFolder() { return folders().appData; }
QString documentsFolder() { return folders().documents; }
// The identifier is the build's PURROW_APP_IDENTIFIER macro.
QString applicationIdentifier() { return QStringLiteral(PURROW_APP_IDENTIFIER); }
QString userFolder() { return QDir(appDataFolder()).filePath(applicationIdentifier()); }

QString executableFileName()
{
    const QString path = QCoreApplication::applicationFilePath();
    // When Qt gives no path, the fixed name "Purrow" is used.
    if (path.isEmpty())
        return QStringLiteral("Purrow");
    return QFileInfo(path).fileName();
}

} // namespace platform
