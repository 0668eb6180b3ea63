/*
 * Builds every asset's enum value, cache slot, accessor and table row from two X-macro lists, so a
 * (name, file) pair added to a list gets all of them at once. Each accessor reaches a cache slot
 * indexed by its enum value. Pictures are read through loadPicture and kept once non-null; sounds
 * are asked of the platform sound player a single time. The caches live in one heap object that is
 * never freed, and resetAssetCaches overwrites its contents with empty slots.
 */
#include "core/assets.h"

#include <QDir>
#include <array>

namespace {

// name, file(s) in the resources folder. Every picture is loaded from a list of
// files; all but mouseU's hold only the asset's own file name.
#define PURROW_PICTURES(X)                                                           \
    X(mouseU16, "mouseU16.png") X(mouseR16, "mouseR16.png")                          \
    X(mouseD16, "mouseD16.png") X(mouseL16, "mouseL16.png")                          \
    X(mouseU24, "mouseU24.png") X(mouseR24, "mouseR24.png")                          \
    X(mouseD24, "mouseD24.png") X(mouseL24, "mouseL24.png")                          \
    X(mouseU32, "mouseU32.png") X(mouseR32, "mouseR32.png")                          \
    X(mouseD32, "mouseD32.png") X(mouseL32, "mouseL32.png")                          \
    X(catL48, "catL48.png") X(catR48, "catR48.png")                                  \
    X(catL128_modern, "catL128_modern.png") X(catR128_modern, "catR128_modern.png")  \
    X(magicEffect1, "magicEffect1.png") X(magicEffect2, "magicEffect2.png")          \
    X(magicEffect3, "magicEffect3.png") X(magicEffect4, "magicEffect4.png")          \
    X(magicEffect5, "magicEffect5.png") X(magicEffect6, "magicEffect6.png")          \
    X(magicEffect7, "magicEffect7.png") X(magicEffect8, "magicEffect8.png")          \
    X(magicEffect9, "magicEffect9.png") X(magicEffect10, "magicEffect10.png")        \
    X(magicEffect11, "magicEffect11.png") X(magicEffect12, "magicEffect12.png")      \
    X(magicEffect13, "magicEffect13.png") X(magicEffect14, "magicEffect14.png")      \
    X(score0, "score0.png") X(score1, "score1.png") X(score2, "score2.png")          \
    X(score3, "score3.png") X(score4, "score4.png") X(score5, "score5.png")          \
    X(score6, "score6.png") X(score7, "score7.png") X(score8, "score8.png")          \
    X(score9, "score9.png")                                                          \
    X(scoretext, "score text.png") X(micetext, "mice text.png")                      \
    X(mouseU, "mouseU.png")                                                          \
    X(pata32, "pata 32.png") X(paw128_cat, "paw128_cat.jpg")                         \
    X(about, "about.jpg")

#define PURROW_SOUNDS(X)                                                             \
    X(mixkitarcaderetrogameover213, "mixkit-arcade-retro-game-over-213.wav")         \
    X(mixkitplayerlosingorfailing2042, "mixkit-player-losing-or-failing-2042.wav")

// Enumerators follow the list's order, so Picture::name is that picture's cache index and count is
// the array size.
enum class Picture {
#define PURROW_ENUM(name, file) name,
    PURROW_PICTURES(PURROW_ENUM)
#undef PURROW_ENUM
    count
};

enum class Sound {
#define PURROW_ENUM(name, file) name,
    PURROW_SOUNDS(PURROW_ENUM)
#undef PURROW_ENUM
    count
};

// loaded tells "not asked yet" apart from "asked and got nullptr", which a null clip alone cannot.
struct SoundSlot {
    bool loaded = false;
    std::shared_ptr<platform::SoundClip> clip;
};

struct Caches {
    std::array<QImage, std::size_t(Picture::count)> pictures;
    std::array<SoundSlot, std::size_t(Sound::count)> sounds;
};

// Loaded assets live for the whole run and are never released: the storage is
// deliberately not destroyed at exit, so no sound outlives the audio system in
// a destructor.
Caches &caches()
{
    // Built on the first call, so an accessor that runs during another static's initialisation
    // still finds the storage.
    static Caches *storage = new Caches;
    return *storage;
}

QString resourcePath(const QString &fileName)
{
    // The folder is asked on every call, so assets that are not loaded yet are read from whatever
    // folder is current at that moment.
    return QDir(platform::resourcesFolder()).filePath(fileName);
}

QImage cachedPicture(Picture id, const char *fileName)
{
    QImage &pic = caches().pictures[std::size_t(id)];
    // A null picture means either not loaded yet or failed; both cases try again, so a file that
    // shows up later is picked up.
    if (pic.isNull())
        pic = assets::loadPicture({QString::fromUtf8(fileName)});
    return pic;
}

std::shared_ptr<platform::SoundClip> cachedSound(Sound id, const char *fileName)
{
    SoundSlot &slot = caches().sounds[std::size_t(id)];
    if (slot.loaded)
        return slot.clip;
    // Marked first: a failed lookup (nullptr or an error) is not repeated.
    slot.loaded = true;
    slot.clip = platform::soundPlayer().load(resourcePath(QString::fromUtf8(fileName)));
    return slot.clip;
}

} // namespace

// Each accessor is a plain function bound to its own enum value and file name, matching a
// declaration in the header.
#define PURROW_PICTURE_ACCESSOR(name, file) \
    QImage _x_##name() { return cachedPicture(Picture::name, file); }
PURROW_PICTURES(PURROW_PICTURE_ACCESSOR)
#undef PURROW_PICTURE_ACCESSOR

#define PURROW_SOUND_ACCESSOR(name, file)                    \
    std::shared_ptr<platform::SoundClip> _x_##name()         \
    {                                                        \
        return cachedSound(Sound::name, file);               \
    }
PURROW_SOUNDS(PURROW_SOUND_ACCESSOR)
#undef PURROW_SOUND_ACCESSOR

namespace assets {

const QList<PictureAsset> &pictureAssets()
{
    // Built on the first call. name is the macro argument as text (for example "mouseU16"),
    // fileNames a one-element list and accessor the matching function.
    static const QList<PictureAsset> table = {
#define PURROW_ROW(name, file) {QStringLiteral(#name), {QStringLiteral(file)}, &_x_##name},
        PURROW_PICTURES(PURROW_ROW)
#undef PURROW_ROW
    };
    return table;
}

const QList<SoundAsset> &soundAssets()
{
    static const QList<SoundAsset> table = {
#define PURROW_ROW(name, file) {QStringLiteral(#name), QStringLiteral(file), &_x_##name},
        PURROW_SOUNDS(PURROW_ROW)
#undef PURROW_ROW
    };
    return table;
}

void loadAllPictures()
{
    // The returned picture is discarded; the call only fills the cache. Sounds are not touched
    // here.
    for (const PictureAsset &asset : pictureAssets())
        asset.accessor();
}

QImage loadPicture(const QStringList &fileNames)
{
    // An empty list gives a null picture, which cachedPicture treats as not loaded.
    if (fileNames.isEmpty())
        return QImage();
    QImage picture;
    for (const QString &fileName : fileNames) {
        QImage loaded(resourcePath(fileName));
        // One unreadable file voids the whole picture, even after earlier files loaded: {"a.png",
        // "missing.png"} gives a null QImage.
        if (loaded.isNull())
            return QImage();
        // Further files would be the same picture at higher resolutions; the
        // game draws the first one.
        if (picture.isNull())
            picture = loaded;
    }
    return picture;
}

} // namespace assets

void resetAssetCaches()
{
    // Assigning a fresh Caches drops every cached picture and clip and clears every loaded flag,
    // so the next accessor call loads again. The heap object itself stays, and clips still held by
    // callers stay alive through their own shared pointers.
    caches() = Caches();
}
