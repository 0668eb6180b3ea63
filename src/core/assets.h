#pragma once

// The game's pictures and sounds. Each asset is a file of the resources folder
// (platform::resourcesFolder()) reached through one accessor, `_x_` + the asset
// name. A picture is loaded on the first call that finds its file and is the
// same picture (same cacheKey) on every later call; while its file cannot be
// loaded every call gives a null QImage and tries again. A sound is looked up
// once per run, on the first call, whether that works or not: later calls give
// the same clip, or nullptr when that one lookup failed.

#include "platform/services.h"

#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>
#include <memory>

// The mouse facing up, right, down, left, for tile sizes 16, 24 and 32.
QImage _x_mouseU16();
QImage _x_mouseR16();
QImage _x_mouseD16();
QImage _x_mouseL16();
QImage _x_mouseU24();
QImage _x_mouseR24();
QImage _x_mouseD24();
QImage _x_mouseL24();
QImage _x_mouseU32();
QImage _x_mouseR32();
QImage _x_mouseD32();
QImage _x_mouseL32();

// The cat facing left and right: look "original", and looks "modern"/"custom".
QImage _x_catL48();
QImage _x_catR48();
QImage _x_catL128_modern();
QImage _x_catR128_modern();

// The frames of the mouse's vanish animation (played backwards to reappear).
QImage _x_magicEffect1();
QImage _x_magicEffect2();
QImage _x_magicEffect3();
QImage _x_magicEffect4();
QImage _x_magicEffect5();
QImage _x_magicEffect6();
QImage _x_magicEffect7();
QImage _x_magicEffect8();
QImage _x_magicEffect9();
QImage _x_magicEffect10();
QImage _x_magicEffect11();
QImage _x_magicEffect12();
QImage _x_magicEffect13();
QImage _x_magicEffect14();

// The header: digits 0 to 9, the captions, the spare-mouse icon, the paw.
QImage _x_score0();
QImage _x_score1();
QImage _x_score2();
QImage _x_score3();
QImage _x_score4();
QImage _x_score5();
QImage _x_score6();
QImage _x_score7();
QImage _x_score8();
QImage _x_score9();
QImage _x_scoretext();       // "score text.png"
QImage _x_micetext();        // "mice text.png"
QImage _x_mouseU();          // picture made from the file list {"mouseU.png"}
QImage _x_pata32();          // "pata 32.png", look "original"
QImage _x_paw128_cat();      // "paw128_cat.jpg", looks "modern"/"custom"

// The About window's picture ("about.jpg").
QImage _x_about();

// Played when the cat catches the mouse / at game over.
std::shared_ptr<platform::SoundClip> _x_mixkitarcaderetrogameover213();
std::shared_ptr<platform::SoundClip> _x_mixkitplayerlosingorfailing2042();

namespace assets {

// One picture asset: its name, the files it is made from, its accessor.
struct PictureAsset {
    QString name;
    QStringList fileNames;
    QImage (*accessor)();
};
// One sound asset.
struct SoundAsset {
    QString name;
    QString fileName;
    std::shared_ptr<platform::SoundClip> (*accessor)();
};

// Every asset, for tools and tests.
const QList<PictureAsset> &pictureAssets();
const QList<SoundAsset> &soundAssets();

// Loads every picture the game draws that is not loaded yet, so that no file
// is read in the middle of play (the first snack eaten, the first turn).
void loadAllPictures();

// A picture made from files of the resources folder (the first file is the
// picture; every file must load). A null QImage when one cannot be loaded.
QImage loadPicture(const QStringList &fileNames);

} // namespace assets

// Forgets every loaded picture and sound, as at program start (tests).
void resetAssetCaches();
