/*
 * Test doubles that record or script what the game asks of the platform, and TestPlatform, which
 * installs them all over a folder tree under m_root while it lives. The constructor points every
 * service slot and the folders at its own members, and the destructor puts the real ones back by
 * passing nullptr, so a TestPlatform must outlive the code it serves.
 */
#include "platform/testing/doubles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <algorithm>

namespace platform::testing {

namespace {
class RecordedClip final : public SoundClip {
public:
    RecordedClip(QString path, QStringList *played) : m_path(std::move(path)), m_played(played) {}
    void play() override { m_played->append(m_path); }

private:
    QString m_path;
    QStringList *m_played;
};
} // namespace

std::shared_ptr<SoundClip> RecordingSoundPlayer::load(const QString &path)
{
    // Every load is recorded, even of a missing file, which then gives nullptr just as the real
    // player does.
    loads.append(path);
    if (!QFileInfo(path).isFile())
        return nullptr;
    return std::make_shared<RecordedClip>(path, &played);
}

qint64 ScriptedRandom::inRange(qint64 low, qint64 high)
{
    ++calls;
    if (!integers.empty()) {
        const qint64 value = integers.front();
        integers.pop_front();
        // A scripted value is clamped into the range, with reversed bounds ordered first: 9 asked
        // for with inRange(1, 6) gives 6.
        return std::clamp(value, std::min(low, high), std::max(low, high));
    }
    if (fallback)
        return fallback(low, high);
    // With no script and no fallback, the low bound is returned.
    return low;
}

double ScriptedRandom::number()
{
    ++calls;
    if (!numbers.empty()) {
        const double value = numbers.front();
        numbers.pop_front();
        return value;
    }
    return 0.0;
}

void FakeClock::doEvents(int maxWaitMs)
{
    ++pumps;
    // The fake time moves on by step at each pump, so code that waits on ticks while pumping sees
    // time pass.
    if (processRealEvents)
        QCoreApplication::processEvents(QEventLoop::AllEvents, maxWaitMs);
    now += step;
}

TestPlatform::TestPlatform(const QString &resourcesFolder)
{
    const QDir root(m_root.path());
    root.mkpath(QStringLiteral("Resources"));
    root.mkpath(QStringLiteral("AppData"));
    root.mkpath(QStringLiteral("Documents"));
    // An empty resourcesFolder means the Resources folder made under the root.
    m_folders.resources = resourcesFolder.isEmpty() ? root.filePath(QStringLiteral("Resources")) : resourcesFolder;
    m_folders.appData = root.filePath(QStringLiteral("AppData"));
    m_folders.documents = root.filePath(QStringLiteral("Documents"));
    platform::setFolders(&m_folders);
    platform::setMessages(&messages);
    platform::setSoundPlayer(&sound);
    platform::setRandom(&random);
    platform::setClock(&clock);
    platform::setUrlOpener(&urls);
    platform::setHttpsClient(&https);
    platform::setSaveFileDialog(&saveDialog);
}

TestPlatform::~TestPlatform()
{
    platform::setFolders(nullptr);
    platform::setMessages(nullptr);
    platform::setSoundPlayer(nullptr);
    platform::setRandom(nullptr);
    platform::setClock(nullptr);
    platform::setUrlOpener(nullptr);
    platform::setHttpsClient(nullptr);
    platform::setSaveFileDialog(nullptr);
}

void TestPlatform::forgetRecords()
{
    messages.texts.clear();
    sound.loads.clear();
    sound.played.clear();
    urls.opened.clear();
    https.requests.clear();
    saveDialog.folders.clear();
    saveDialog.asked.clear();
}

void TestPlatform::setResourcesFolder(const QString &path)
{
    m_folders.resources = path;
    // setFolders keeps a copy, so the new path takes effect only when the folders are set again.
    platform::setFolders(&m_folders);
}

} // namespace platform::testing
