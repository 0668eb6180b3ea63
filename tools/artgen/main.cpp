// purrow-artgen: writes every picture and sound of the game into a folder.
//
//   purrow-artgen <output folder> [--contact-sheet <file.png>]
//
// The build runs it to fill the Resources folder. With --contact-sheet it also
// writes one PNG that shows all pictures side by side on black (the small ones
// enlarged four times, pixel for pixel), for looking the art over.
#include "art.h"

#include <QCoreApplication>
#include <QDir>
#include <QSaveFile>
#include <QTextStream>

#include <algorithm>
#include <functional>

namespace artgen {

// Both blank pixels and painted ones are stored premultiplied. The fill matters because a new
// QImage's pixels are uninitialised, and any leftover bytes would show through the painted art.
QImage blankImage(int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

// Every generator calls this right after opening its painter, so all pictures share the same
// smooth edges.
void prepare(QPainter &p)
{
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::SmoothPixmapTransform, true);
}

// The list order is also the order the contact sheet lays the pictures out in.
std::vector<Picture> allPictures()
{
    std::vector<Picture> pictures;
    auto add = [&pictures](const QString &name, const QImage &image) { pictures.push_back({name, image}); };

    // The letter goes into the file name before the size, so size 24 facing Right gives
    // "mouseR24.png". Three sizes times four facings make twelve mouse pictures.
    const struct { char letter; Facing facing; } facings[] = {{'U', Up}, {'R', Right}, {'D', Down}, {'L', Left}};
    for (int size : {16, 24, 32})
        for (const auto &f : facings)
            add(QStringLiteral("mouse%1%2.png").arg(QChar(f.letter)).arg(size), mouseSprite(size, f.facing));

    add("catL48.png", catSprite(CatLook::Original, false));
    add("catR48.png", catSprite(CatLook::Original, true));
    add("catL128_modern.png", catSprite(CatLook::Modern, false));
    add("catR128_modern.png", catSprite(CatLook::Modern, true));

    // The frames are numbered 1 to 14 because magicEffectFrame maps that range to its time 0 to 1.
    for (int frame = 1; frame <= 14; ++frame)
        add(QStringLiteral("magicEffect%1.png").arg(frame), magicEffectFrame(frame));
    for (int digit = 0; digit <= 9; ++digit)
        add(QStringLiteral("score%1.png").arg(digit), headerDigit(digit));

    // The second number is the picture width in pixels. The caption is drawn from x 0, so any
    // spare width stays transparent on the right.
    add("score text.png", headerCaption(QStringLiteral("SCORE:"), 86));
    add("mice text.png", headerCaption(QStringLiteral("MICE:"), 70));
    add("mouseU.png", spareMouseIcon());
    add("pata 32.png", pawOriginal());
    // The ".jpg" ending is what makes writePicture flatten this picture onto black.
    add("paw128_cat.jpg", pawModern());
    add("about.jpg", aboutPicture());
    return pictures;
}

std::vector<Sound> allSounds()
{
    return {{"mixkit-arcade-retro-game-over-213.wav", catchSound()},
            {"mixkit-player-losing-or-failing-2042.wav", gameOverSound()}};
}

} // namespace artgen

namespace {

using namespace artgen;

// The steps run in order: open, let `write` fill the device, then commit. QSaveFile only replaces
// the target on commit, so a failed open, encode or commit leaves any earlier file at `path` as it
// was. The reason for a failure is put in `error`.
bool writeWhole(const QString &path, const std::function<bool(QIODevice &)> &write, QString &error)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        error = file.errorString();
        return false;
    }
    if (!write(file)) {
        file.cancelWriting();
        // An encoder such as QImage::save can fail without setting a device error, so a fixed
        // message stands in for the empty one.
        error = file.errorString().isEmpty() ? QStringLiteral("could not encode the content") : file.errorString();
        return false;
    }
    if (!file.commit()) {
        error = file.errorString();
        return false;
    }
    return true;
}

bool writePicture(const QString &path, const Picture &picture, QString &error)
{
    const bool jpeg = picture.fileName.endsWith(QLatin1String(".jpg"));
    return writeWhole(path, [&](QIODevice &device) {
        if (!jpeg)
            return picture.image.save(&device, "PNG");
        // JPEG has no transparency: lay the picture on the black of the play field.
        QImage flat(picture.image.size(), QImage::Format_RGB32);
        flat.fill(Qt::black);
        QPainter p(&flat);
        p.drawImage(0, 0, picture.image);
        p.end();
        return flat.save(&device, "JPEG", 92);
    }, error);
}

// All pictures in rows on black: small ones four times, the 128 ones twice, the About picture as it is.
QImage contactSheet(const std::vector<Picture> &pictures)
{
    // Pictures are placed left to right and wrap to a new row when the next one would pass the
    // 1500-pixel edge. A 16-pixel mouse and the 48-pixel cat both get factor 4, giving 64 and 192
    // pixels. The 128-pixel cat gets factor 2 (256 pixels), and the 482-pixel About picture is
    // placed as it is.
    const int width = 1500, margin = 12;
    std::vector<std::pair<QPoint, QImage>> placed;
    int x = margin, y = margin, rowHeight = 0;
    for (const Picture &picture : pictures) {
        const QImage &image = picture.image;
        const int factor = image.width() <= 48 ? 4 : image.width() <= 128 ? 2 : 1;
        QImage big = image.scaled(image.size() * factor, Qt::IgnoreAspectRatio, Qt::FastTransformation);
        if (x + big.width() + margin > width) {
            x = margin;
            y += rowHeight + margin;
            rowHeight = 0;
        }
        placed.push_back({QPoint(x, y), big});
        x += big.width() + margin;
        rowHeight = std::max(rowHeight, big.height());
    }
    // A last row at the sizes the player sees: small pictures as they are, cats and
    // paws scaled to the tile sizes the board draws them at.
    x = margin;
    // The preview section starts below the last enlarged row and is packed tighter, with 6-pixel
    // gaps.
    y += rowHeight + margin;
    rowHeight = 0;
    auto show = [&](const QImage &image) {
        if (x + image.width() + margin > width) {
            x = margin;
            y += rowHeight + 6;
            rowHeight = 0;
        }
        placed.push_back({QPoint(x, y), image});
        x += image.width() + 6;
        rowHeight = std::max(rowHeight, image.height());
    };
    for (const Picture &picture : pictures) {
        const QImage &image = picture.image;
        // Names starting with "cat" are shown at 24, 36 and 48 pixels. Names starting with "pata"
        // or "paw" are shown at 16, 24 and 32. The width limit of 86 takes in the mice, effect
        // frames, digits and captions but leaves out the About picture.
        if (picture.fileName.startsWith(QLatin1String("cat"))) {
            for (int size : {24, 36, 48})
                show(image.scaled(size, size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
        } else if (picture.fileName.startsWith(QLatin1String("pata")) || picture.fileName.startsWith(QLatin1String("paw"))) {
            for (int size : {16, 24, 32})
                show(image.scaled(size, size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
        } else if (image.width() <= 86) {
            show(image);
        }
    }
    // The height is only known once every position has been worked out, which is why the positions
    // are gathered first and drawn afterwards.
    QImage sheet(width, y + rowHeight + margin, QImage::Format_RGB32);
    sheet.fill(Qt::black);
    QPainter p(&sheet);
    for (const auto &[at, image] : placed)
        p.drawImage(at, image);
    return sheet;
}

} // namespace

int main(int argc, char **argv)
{
    // Only for the image format plugins (the JPEG writer); no window system is used.
    QCoreApplication app(argc, argv);
    QTextStream err(stderr);

    const QStringList args = app.arguments().mid(1);
    QString outputDir, sheetPath;
    // "--contact-sheet" takes the next argument as its file. The first argument not starting with
    // "--" becomes the output folder. Anything else clears the folder, including a second folder,
    // an unknown option or a trailing "--contact-sheet", so the usage line is printed and the exit
    // code is 2.
    for (qsizetype i = 0; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--contact-sheet") && i + 1 < args.size())
            sheetPath = args[++i];
        else if (outputDir.isEmpty() && !args[i].startsWith(QLatin1String("--")))
            outputDir = args[i];
        else {
            err << "purrow-artgen: unexpected argument \"" << args[i] << "\"\n";
            outputDir.clear();
            break;
        }
    }
    if (outputDir.isEmpty()) {
        err << "usage: purrow-artgen <output folder> [--contact-sheet <file.png>]\n";
        return 2;
    }
    // mkpath also succeeds when the folder already exists.
    if (!QDir().mkpath(outputDir)) {
        err << "purrow-artgen: cannot create the folder " << outputDir << "\n";
        return 1;
    }
    const QDir dir(outputDir);

    const std::vector<Picture> pictures = allPictures();
    QString error;
    // The first failure ends the run with code 1. Files written before it stay in the folder.
    for (const Picture &picture : pictures) {
        if (!writePicture(dir.filePath(picture.fileName), picture, error)) {
            err << "purrow-artgen: cannot write " << dir.filePath(picture.fileName) << ": " << error << "\n";
            return 1;
        }
    }
    for (const Sound &sound : allSounds()) {
        const QString path = dir.filePath(sound.fileName);
        // QIODevice::write returns the number of bytes written, or -1 on error. Anything short of
        // the whole WAV counts as a failure.
        if (!writeWhole(path, [&](QIODevice &device) { return device.write(sound.wav) == sound.wav.size(); }, error)) {
            err << "purrow-artgen: cannot write " << path << ": " << error << "\n";
            return 1;
        }
    }

    if (!sheetPath.isEmpty()) {
        const QImage sheet = contactSheet(pictures);
        if (!writeWhole(sheetPath, [&](QIODevice &device) { return sheet.save(&device, "PNG"); }, error)) {
            err << "purrow-artgen: cannot write " << sheetPath << ": " << error << "\n";
            return 1;
        }
    }
    return 0;
}
