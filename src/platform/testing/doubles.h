#pragma once

// Test doubles of the platform seams, and a fixture that installs them all.

#include "platform/services.h"

#include <deque>
#include <QHash>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>

namespace platform::testing {

// Records every message box text and returns at once.
class RecordingMessages final : public Messages {
public:
    void show(const QString &text) override
    {
        texts.append(text);
        if (onShow)
            onShow(text);
    }
    QStringList texts;
    std::function<void(const QString &)> onShow;
};

// Loads a clip for every existing file and records what was played.
class RecordingSoundPlayer final : public SoundPlayer {
public:
    std::shared_ptr<SoundClip> load(const QString &path) override;
    QStringList loads;   // every path asked for
    QStringList played;  // the path of every clip played, in order
};

// Hands out scripted values first, then a fixed fallback.
class ScriptedRandom final : public Random {
public:
    qint64 inRange(qint64 low, qint64 high) override;
    double number() override;
    std::deque<qint64> integers;  // the next results of inRange (clamped to the range)
    std::deque<double> numbers;   // the next results of number()
    qint64 calls = 0;
    // Without a script, inRange gives low (deterministic) unless this is set.
    std::function<qint64(qint64, qint64)> fallback;
};

// A clock that moves only when told; each doEvents advances it by step ms.
class FakeClock final : public Clock {
public:
    qint64 ticksMs() override { return now; }
    void doEvents(int maxWaitMs) override;
    QDate today() override { return date; }
    qint64 now = 0;
    QDate date{2026, 3, 14};  // "today", fixed
    qint64 step = 1;
    int pumps = 0;
    bool processRealEvents = false;
};

class RecordingUrlOpener final : public UrlOpener {
public:
    bool open(const QUrl &url) override
    {
        opened.append(url);
        return result;
    }
    QList<QUrl> opened;
    bool result = true;
};

class FakeHttpsClient final : public HttpsClient {
public:
    // The scripted response, cut at the limit the way the real client cuts it.
    HttpsResponse get(const QUrl &url, int timeoutMs, qint64 maxBodyBytes) override
    {
        requests.append(url);
        lastTimeout = timeoutMs;
        lastMaxBodyBytes = maxBodyBytes;
        HttpsResponse answer = response;
        if (answer.body.size() > maxBodyBytes) {
            answer.ok = false;
            answer.tooLarge = true;
            answer.body.truncate(maxBodyBytes);
        }
        return answer;
    }
    HttpsResponse response;
    QList<QUrl> requests;
    int lastTimeout = 0;
    qint64 lastMaxBodyBytes = 0;
};

class ScriptedSaveFileDialog final : public SaveFileDialog {
public:
    QString askSaveFile(const QString &title, const QString &initialFolder, const QString &suggestedName) override
    {
        folders.append(initialFolder);
        asked.append(suggestedName);
        if (onAsk)
            onAsk();
        return answer;
    }
    QString answer;             // the chosen path; empty: cancelled
    QStringList folders;        // the folder each dialog opened in
    QStringList asked;          // the name each dialog suggested
    std::function<void()> onAsk;
};

// Installs every double, points the folders at fresh temporary folders
// (resources optionally at the built Resources folder), and puts the real
// services back when it goes away.
class TestPlatform {
public:
    explicit TestPlatform(const QString &resourcesFolder = QString());
    ~TestPlatform();
    TestPlatform(const TestPlatform &) = delete;
    TestPlatform &operator=(const TestPlatform &) = delete;

    RecordingMessages messages;
    RecordingSoundPlayer sound;
    ScriptedRandom random;
    FakeClock clock;
    RecordingUrlOpener urls;
    FakeHttpsClient https;
    ScriptedSaveFileDialog saveDialog;

    // Clears what the doubles recorded (texts, clips, pages, requests,
    // dialogs); the scripted answers stay.
    void forgetRecords();

    QString resourcesFolder() const { return m_folders.resources; }
    QString appDataFolder() const { return m_folders.appData; }
    QString documentsFolder() const { return m_folders.documents; }
    void setResourcesFolder(const QString &path);

private:
    QTemporaryDir m_root;
    Folders m_folders;
};

} // namespace platform::testing
