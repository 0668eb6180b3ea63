/*
 * Checks the asset accessors against a throwaway resources folder from the test platform double.
 * Pictures are written with widths that identify which file was read, and sound files are created
 * so the recording sound player logs every load path. A picture that loads is cached and returned
 * as the same image even after its file changes, while a missing picture is looked for again on
 * each call. A sound is looked up once, whether it is found, missing or throws. init installs a
 * fresh platform before clearing the caches, cleanup clears them before dropping it, and the last
 * test runs against the built resources folder.
 */
#include "core/assets.h"
#include "platform/errors.h"
#include "platform/testing/doubles.h"

#include <QDir>
#include <algorithm>
#include <QFile>
#include <QSet>
#include <QTest>

namespace {

using PictureAccessor = QImage (*)();

// A small picture of the given width saved under the exact file name.
void writePicture(const QString &folder, const QString &fileName, int width)
{
    // Only the width varies between calls, so a test can tell which written file an accessor
    // returned by its width alone.
    QImage image(width, 3, QImage::Format_RGB32);
    image.fill(Qt::darkYellow);
    // On failure QVERIFY2 returns from this helper only and names the file; the calling test goes
    // on.
    QVERIFY2(image.save(QDir(folder).filePath(fileName)), qPrintable(fileName));
}

void writeFile(const QString &folder, const QString &fileName)
{
    QFile file(QDir(folder).filePath(fileName));
    QVERIFY(file.open(QIODevice::WriteOnly));
    // Only the file's existence matters here; the sound tests check the paths handed to the sound
    // player, not the content.
    file.write("RIFF");
}

class FailingSoundPlayer final : public platform::SoundPlayer {
public:
    // Counts each call before throwing, so a test can prove that a lookup which raised is not
    // attempted again.
    std::shared_ptr<platform::SoundClip> load(const QString &) override
    {
        ++calls;
        throw PurrowError(QStringLiteral("no audio"));
    }
    int calls = 0;
};

} // namespace

Q_DECLARE_METATYPE(PictureAccessor)

class TestCoreAssets : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void loadedPictureIsTheSameObjectOnEveryCall();
    void missingPictureIsLookedUpAgain();
    void fileNamesAreUsedExactly_data();
    void fileNamesAreUsedExactly();
    void everyAccessorLoadsItsOwnFile();
    void soundIsTheSameClipOnEveryCall();
    void missingSoundIsLookedUpOnlyOnce();
    void soundLookupThatRaisesIsNotRepeated();
    void resetForgetsLoadedAssets();
    void builtResourcesHoldEveryAsset();

private:
    // Rebuilt in each init, giving every test its own resources folder and fresh recording
    // doubles.
    std::unique_ptr<platform::testing::TestPlatform> m_platform;
    QString resources() const { return m_platform->resourcesFolder(); }
};

void TestCoreAssets::init()
{
    m_platform = std::make_unique<platform::testing::TestPlatform>();
    // Clearing the caches after installing the new platform keeps accessors from returning what an
    // earlier test loaded.
    resetAssetCaches();
}

void TestCoreAssets::cleanup()
{
    // Cached clips of the recording player must not outlive it.
    resetAssetCaches();
    m_platform.reset();
}

void TestCoreAssets::loadedPictureIsTheSameObjectOnEveryCall()
{
    writePicture(resources(), QStringLiteral("mouseD16.png"), 16);
    const QImage first = _x_mouseD16();
    QCOMPARE(first.width(), 16);

    // A changed file is not read again: the first picture stays.
    writePicture(resources(), QStringLiteral("mouseD16.png"), 5);
    const QImage second = _x_mouseD16();
    // An equal cacheKey means the second call returned the cached image itself; the 5-wide file
    // written meanwhile is never read.
    QCOMPARE(second.cacheKey(), first.cacheKey());
    QCOMPARE(second.width(), 16);
}

void TestCoreAssets::missingPictureIsLookedUpAgain()
{
    // A miss is not cached: after two null results the file is written, the third call loads it,
    // and from then on that image is returned.
    QVERIFY(_x_catL48().isNull());
    QVERIFY(_x_catL48().isNull());

    writePicture(resources(), QStringLiteral("catL48.png"), 48);
    const QImage loaded = _x_catL48();
    QCOMPARE(loaded.width(), 48);
    QCOMPARE(_x_catL48().cacheKey(), loaded.cacheKey());
}

void TestCoreAssets::fileNamesAreUsedExactly_data()
{
    QTest::addColumn<PictureAccessor>("accessor");
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("wrongName");
    // Each row gives the accessor, the exact file it must read and a near-miss it must ignore: a
    // dropped space, the other extension, an added size suffix or a missing look suffix.
    QTest::newRow("score text") << &_x_scoretext << "score text.png" << "scoretext.png";
    QTest::newRow("mice text") << &_x_micetext << "mice text.png" << "micetext.png";
    QTest::newRow("pata 32") << &_x_pata32 << "pata 32.png" << "pata32.png";
    QTest::newRow("paw JPEG") << &_x_paw128_cat << "paw128_cat.jpg" << "paw128_cat.png";
    QTest::newRow("about JPEG") << &_x_about << "about.jpg" << "about.png";
    QTest::newRow("spare mouse from its list") << &_x_mouseU << "mouseU.png" << "mouseU16.png";
    QTest::newRow("modern cat") << &_x_catR128_modern << "catR128_modern.png" << "catR128.png";
}

void TestCoreAssets::fileNamesAreUsedExactly()
{
    QFETCH(PictureAccessor, accessor);
    QFETCH(QString, fileName);
    QFETCH(QString, wrongName);

    // The near-miss at width 7 must give nothing; because misses are retried, writing the right
    // file at width 9 then makes the same accessor load it.
    writePicture(resources(), wrongName, 7);
    QVERIFY(accessor().isNull());
    writePicture(resources(), fileName, 9);
    QCOMPARE(accessor().width(), 9);
}

void TestCoreAssets::everyAccessorLoadsItsOwnFile()
{
    const QList<assets::PictureAsset> &pictures = assets::pictureAssets();
    // These counts are fixed, so adding or removing an asset means updating them here and below.
    QCOMPARE(pictures.size(), 46);
    QCOMPARE(assets::soundAssets().size(), 2);

    // Each file gets its own width, so an accessor wired to another file shows.
    QSet<QString> names;
    // Picture i gets width i + 1 for all of its file names, so the first picture is 1 pixel wide
    // and the last 46.
    for (int i = 0; i < pictures.size(); ++i) {
        names.insert(pictures.at(i).name);
        for (const QString &fileName : pictures.at(i).fileNames)
            writePicture(resources(), fileName, i + 1);
    }
    QCOMPARE(names.size(), 46);
    for (int i = 0; i < pictures.size(); ++i)
        QVERIFY2(pictures.at(i).accessor().width() == i + 1, qPrintable(pictures.at(i).name));

    // The spare mouseU entry must list only mouseU.png and point at _x_mouseU.
    const auto mouseU = std::find_if(pictures.begin(), pictures.end(),
                                     [](const assets::PictureAsset &p) { return p.name == QLatin1String("mouseU"); });
    QVERIFY(mouseU != pictures.end());
    QCOMPARE(mouseU->fileNames, QStringList{QStringLiteral("mouseU.png")});
    QVERIFY(mouseU->accessor == &_x_mouseU);
}

void TestCoreAssets::soundIsTheSameClipOnEveryCall()
{
    writeFile(resources(), QStringLiteral("mixkit-arcade-retro-game-over-213.wav"));
    const auto first = _x_mixkitarcaderetrogameover213();
    // Two calls return the same shared clip, and the player saw a single load with the full path
    // inside the resources folder.
    QVERIFY(first);
    QCOMPARE(_x_mixkitarcaderetrogameover213(), first);
    QCOMPARE(m_platform->sound.loads,
             QStringList{QDir(resources()).filePath(QStringLiteral("mixkit-arcade-retro-game-over-213.wav"))});

    first->play();
    QCOMPARE(m_platform->sound.played.size(), 1);
}

void TestCoreAssets::missingSoundIsLookedUpOnlyOnce()
{
    // The first lookup finds no file and its miss is kept: the file written afterwards is never
    // loaded and the player still logs one path.
    QVERIFY(!_x_mixkitplayerlosingorfailing2042());
    writeFile(resources(), QStringLiteral("mixkit-player-losing-or-failing-2042.wav"));
    QVERIFY(!_x_mixkitplayerlosingorfailing2042());
    QVERIFY(!_x_mixkitplayerlosingorfailing2042());
    QCOMPARE(m_platform->sound.loads,
             QStringList{QDir(resources()).filePath(QStringLiteral("mixkit-player-losing-or-failing-2042.wav"))});

    // The other sound has its own lookup.
    QVERIFY(!_x_mixkitarcaderetrogameover213());
    QCOMPARE(m_platform->sound.loads.size(), 2);
}

void TestCoreAssets::soundLookupThatRaisesIsNotRepeated()
{
    FailingSoundPlayer failing;
    platform::setSoundPlayer(&failing);
    // The PurrowError reaches the first caller; the second call returns null without calling load
    // again, so calls stays 1.
    QVERIFY_THROWS_EXCEPTION(PurrowError, _x_mixkitarcaderetrogameover213());
    QVERIFY(!_x_mixkitarcaderetrogameover213());
    QCOMPARE(failing.calls, 1);
    // failing lives on this stack frame, so the recording player is installed again before it goes
    // out of scope.
    platform::setSoundPlayer(&m_platform->sound);
}

void TestCoreAssets::resetForgetsLoadedAssets()
{
    writePicture(resources(), QStringLiteral("score0.png"), 4);
    const qint64 before = _x_score0().cacheKey();
    QVERIFY(!_x_mixkitarcaderetrogameover213());

    // After the reset the picture is read again with a new cacheKey, and the missing sound is
    // looked up anew, making two logged loads.
    resetAssetCaches();
    QVERIFY(_x_score0().cacheKey() != before);
    QVERIFY(!_x_mixkitarcaderetrogameover213());
    QCOMPARE(m_platform->sound.loads.size(), 2);
}

void TestCoreAssets::builtResourcesHoldEveryAsset()
{
    const QString built = QStringLiteral(PURROW_RESOURCES_DIR);
    // mouseD16.png serves as the sign that the built folder has been filled; without it the test
    // is skipped.
    if (!QFileInfo::exists(QDir(built).filePath(QStringLiteral("mouseD16.png"))))
        QSKIP("the art generator has not filled the resources folder yet");
    m_platform->setResourcesFolder(built);

    for (const assets::PictureAsset &picture : assets::pictureAssets())
        QVERIFY2(!picture.accessor().isNull(), qPrintable(picture.fileNames.join(", ")));
    for (const assets::SoundAsset &sound : assets::soundAssets())
        QVERIFY2(sound.accessor() != nullptr, qPrintable(sound.fileName));
}

QTEST_GUILESS_MAIN(TestCoreAssets)
#include "test_core_assets.moc"
