// Checks the generated pictures and sounds in the Resources folder: every file
// the game asks for is there under its exact name, in the right format and at
// the size the board draws it unscaled, and the contents are sane (sprites
// are not empty, backgrounds are transparent or black, the vanish effect
// really fades away, sounds are short 16-bit mono PCM that start and end quiet).
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QTest>
#include <QtEndian>

#include <cstdlib>

namespace {

// The resource folder is set at build time through PURROW_RESOURCES_DIR; every test resolves file
// names against it.
const QDir resources(QStringLiteral(PURROW_RESOURCES_DIR));

QString pathOf(const QString &fileName)
{
    return resources.filePath(fileName);
}

QByteArray readAll(const QString &fileName)
{
    QFile file(pathOf(fileName));
    // A missing or unreadable file gives an empty array, which then fails the header or WAV
    // checks.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

QImage load(const QString &fileName)
{
    // A missing file gives a null image, and ink() of it is 0. Converting to ARGB32 makes qAlpha
    // meaningful for opaque sources too, at 255.
    return QImage(pathOf(fileName)).convertToFormat(QImage::Format_ARGB32);
}

// Sum of alpha over the picture: how much is drawn.
qint64 ink(const QImage &image)
{
    // Example: a 16×16 sprite with 100 fully opaque pixels and the rest clear gives 100 × 255 =
    // 25500.
    qint64 total = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            total += qAlpha(image.pixel(x, y));
    return total;
}

// Fraction of pixels whose alpha reaches `threshold`.
double coverage(const QImage &image, int threshold)
{
    // Threshold 1 counts any visible pixel; threshold 128 counts only pixels that are at least
    // half opaque.
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += qAlpha(image.pixel(x, y)) >= threshold ? 1 : 0;
    return double(count) / (image.width() * image.height());
}

struct WavInfo {
    QString problem;  // empty when the file is a readable PCM WAV
    quint16 format = 0, channels = 0, bits = 0;
    quint32 rate = 0;
    QByteArray data;
};

WavInfo parseWav(const QByteArray &bytes)
{
    WavInfo info;
    // The first 12 bytes are the RIFF tag, the size field and the WAVE form type.
    if (bytes.size() < 12 || !bytes.startsWith("RIFF") || bytes.mid(8, 4) != "WAVE") {
        info.problem = QStringLiteral("not a RIFF/WAVE file");
        return info;
    }
    // The RIFF size counts everything after its own tag and size field; for example, a 1000-byte
    // file must state 992.
    if (qFromLittleEndian<quint32>(bytes.constData() + 4) != quint32(bytes.size() - 8)) {
        info.problem = QStringLiteral("RIFF size does not match the file size");
        return info;
    }
    bool haveFormat = false, haveData = false;
    // Chunks start right after the 12-byte header, and each one begins with a 4-byte id and a
    // 4-byte little-endian body size.
    qsizetype at = 12;
    while (at + 8 <= bytes.size()) {
        const QByteArray id = bytes.mid(at, 4);
        const quint32 size = qFromLittleEndian<quint32>(bytes.constData() + at + 4);
        const qsizetype body = at + 8;
        // A chunk that claims more bytes than remain stops the parse before any read past the
        // array.
        if (body + qsizetype(size) > bytes.size()) {
            info.problem = QStringLiteral("chunk \"%1\" runs past the end").arg(QString::fromLatin1(id));
            return info;
        }
        // Only the first 16 bytes of fmt are read: format tag, channels, rate, byte rate, block
        // alignment and bits. A longer fmt is accepted, and its extra bytes are skipped.
        if (id == "fmt " && size >= 16) {
            info.format = qFromLittleEndian<quint16>(bytes.constData() + body);
            info.channels = qFromLittleEndian<quint16>(bytes.constData() + body + 2);
            info.rate = qFromLittleEndian<quint32>(bytes.constData() + body + 4);
            const quint32 byteRate = qFromLittleEndian<quint32>(bytes.constData() + body + 8);
            const quint16 blockAlign = qFromLittleEndian<quint16>(bytes.constData() + body + 12);
            info.bits = qFromLittleEndian<quint16>(bytes.constData() + body + 14);
            // For 16-bit mono at 22050 Hz, blockAlign = 1 × 16 / 8 = 2 and byteRate = 22050 × 2 =
            // 44100.
            if (blockAlign != info.channels * info.bits / 8 || byteRate != info.rate * blockAlign) {
                info.problem = QStringLiteral("inconsistent byte rate or block alignment");
                return info;
            }
            haveFormat = true;
        } else if (id == "data") {
            // If there are several data chunks, the last one's bytes are kept.
            info.data = bytes.mid(body, size);
            haveData = true;
        }
        // An odd-sized body is followed by one pad byte, so a 7-byte body puts the next chunk at
        // body + 8.
        at = body + size + (size & 1);
    }
    // Chunks other than fmt and data are stepped over; only those two are required.
    if (!haveFormat || !haveData)
        info.problem = QStringLiteral("missing fmt or data chunk");
    return info;
}

} // namespace

class ArtTest : public QObject
{
    Q_OBJECT

private slots:
    void picture_data();
    void picture();
    void sound_data();
    void sound();
    void vanishEffectFadesAway();
    void facingsAreDistinct_data();
    void facingsAreDistinct();
};

void ArtTest::picture_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QSize>("size");
    // Pictures the game draws as things on the board or in the header: most of the
    // square must be drawn. The vanish frames fade to almost nothing, so only "something".
    QTest::addColumn<bool>("solid");

    // Adds one row named after the file; solid defaults to true, so only the vanish frames pass
    // false.
    auto row = [](const QString &file, QSize size, bool solid = true) {
        QTest::newRow(qPrintable(file)) << file << size << solid;
    };
    // Gives 12 square rows, mouseU16.png through mouseL32.png: each of the four facings at each of
    // the three sizes.
    for (int size : {16, 24, 32})
        for (const char *facing : {"U", "R", "D", "L"})
            row(QStringLiteral("mouse%1%2.png").arg(QLatin1String(facing)).arg(size), QSize(size, size));
    for (int frame = 1; frame <= 14; ++frame)
        row(QStringLiteral("magicEffect%1.png").arg(frame), QSize(16, 16), false);
    for (int digit = 0; digit <= 9; ++digit)
        row(QStringLiteral("score%1.png").arg(digit), QSize(10, 14));
    row(QStringLiteral("score text.png"), QSize(86, 14));
    row(QStringLiteral("mice text.png"), QSize(70, 14));
    // mouseU.png, which has no size suffix, is checked as well, at 16 pixels.
    row(QStringLiteral("mouseU.png"), QSize(16, 16));
    row(QStringLiteral("catL48.png"), QSize(48, 48));
    row(QStringLiteral("catR48.png"), QSize(48, 48));
    row(QStringLiteral("catL128_modern.png"), QSize(128, 128));
    row(QStringLiteral("catR128_modern.png"), QSize(128, 128));
    row(QStringLiteral("pata 32.png"), QSize(32, 32));
    row(QStringLiteral("paw128_cat.jpg"), QSize(128, 128));
    row(QStringLiteral("about.jpg"), QSize(482, 386));
}

void ArtTest::picture()
{
    QFETCH(QString, file);
    QFETCH(QSize, size);
    QFETCH(bool, solid);

    const QString path = pathOf(file);
    QVERIFY2(QFileInfo(path).isFile(), qPrintable(QStringLiteral("missing: ") + path));

    // The extension decides which magic bytes and which reader format are expected, so PNG data
    // under a .jpg name fails here.
    const bool jpeg = file.endsWith(QLatin1String(".jpg"));
    const QByteArray head = readAll(file).left(8);
    if (jpeg)
        QVERIFY2(head.startsWith("\xFF\xD8\xFF"), "a .jpg file must hold JPEG data");
    else
        QVERIFY2(head == QByteArray("\x89PNG\r\n\x1a\n", 8), "a .png file must hold PNG data");

    QImageReader reader(path);
    // Taking the format from the content rather than the name makes the next comparison test the
    // data itself.
    reader.setDecideFormatFromContent(true);
    QCOMPARE(reader.format(), jpeg ? QByteArray("jpeg") : QByteArray("png"));
    // Converting to ARGB32 makes pixel reads the same for both formats: JPEG pixels read as fully
    // opaque.
    const QImage image = reader.read().convertToFormat(QImage::Format_ARGB32);
    QVERIFY2(!image.isNull(), qPrintable(reader.errorString()));
    QCOMPARE(image.size(), size);

    if (jpeg) {
        // Shown on the black of the game: black corners, bright things in between.
        for (const QPoint corner : {QPoint(0, 0), QPoint(size.width() - 1, 0), QPoint(0, size.height() - 1),
                                    QPoint(size.width() - 1, size.height() - 1)}) {
            const QRgb c = image.pixel(corner);
            // A brightest channel below 24 of 255 counts as black, which allows for JPEG
            // compression noise.
            QVERIFY2(qMax(qRed(c), qMax(qGreen(c), qBlue(c))) < 24, "JPEG corners must be black");
        }
        int bright = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                bright += qGray(image.pixel(x, y)) > 128 ? 1 : 0;
        // More than a twentieth of the pixels must be brighter than mid grey; for the 482 × 386
        // about.jpg that means more than 9302 pixels.
        QVERIFY2(bright > image.width() * image.height() / 20, "the picture is nearly all dark");
        return;
    }

    QVERIFY(image.hasAlphaChannel());
    QVERIFY2(coverage(image, 1) > 0.0, "the picture is fully transparent");
    // 1.0 − coverage(image, 1) is the fraction of pixels with alpha 0; a 16×16 sprite needs at
    // least 26 of them (25.6 rounded up).
    QVERIFY2(1.0 - coverage(image, 1) >= 0.1, "the background must be transparent");
    if (solid)
        QVERIFY2(coverage(image, 128) >= 0.1, "the sprite covers less than a tenth of its square");
}

void ArtTest::sound_data()
{
    QTest::addColumn<QString>("file");
    QTest::newRow("catch") << QStringLiteral("mixkit-arcade-retro-game-over-213.wav");
    QTest::newRow("game over") << QStringLiteral("mixkit-player-losing-or-failing-2042.wav");
}

void ArtTest::sound()
{
    QFETCH(QString, file);
    QVERIFY2(QFileInfo(pathOf(file)).isFile(), qPrintable(QStringLiteral("missing: ") + pathOf(file)));

    // A missing file reads as empty and is reported as "not a RIFF/WAVE file".
    const WavInfo wav = parseWav(readAll(file));
    QVERIFY2(wav.problem.isEmpty(), qPrintable(wav.problem));
    QCOMPARE(wav.format, quint16(1));  // PCM
    QCOMPARE(wav.channels, quint16(1));
    QCOMPARE(wav.bits, quint16(16));
    QVERIFY2(wav.rate == 22050 || wav.rate == 44100, qPrintable(QString::number(wav.rate)));
    // 16-bit mono uses 2 bytes per sample, so an odd byte count would leave half a sample.
    QCOMPARE(wav.data.size() % 2, 0);

    const qsizetype samples = wav.data.size() / 2;
    // Example: 44100 samples at 22050 Hz last exactly 2.0 s, which already fails the
    // under-2-second limit.
    const double seconds = double(samples) / wav.rate;
    QVERIFY2(seconds > 0.2 && seconds < 2.0, qPrintable(QStringLiteral("%1 s").arg(seconds)));

    // Reads sample i as little-endian signed 16-bit and widens it to int before std::abs, so
    // −32768 gives 32768.
    auto sample = [&wav](qsizetype i) { return std::abs(int(qFromLittleEndian<qint16>(wav.data.constData() + 2 * i))); };
    int peak = 0;
    for (qsizetype i = 0; i < samples; ++i)
        peak = qMax(peak, sample(i));
    // 3000 of the 32767 maximum is about 9 % of full scale.
    QVERIFY2(peak > 3000, "the sound is nearly silent");
    // Starts and ends on silence, so playing it gives no click.
    QVERIFY2(sample(0) < 330 && sample(samples - 1) < 330, "the sound does not start and end at silence");
}

void ArtTest::vanishEffectFadesAway()
{
    QList<qint64> frames;
    for (int frame = 1; frame <= 14; ++frame)
        frames << ink(load(QStringLiteral("magicEffect%1.png").arg(frame)));
    // mouseR16.png is the reference because the effect frames share its 16-pixel size.
    const qint64 mouse = ink(load(QStringLiteral("mouseR16.png")));
    // A positive reference is needed for the ratio check below: frame 1 must hold at least 60 % of
    // this ink.
    QVERIFY(mouse > 0);

    // Frame 1 is still (nearly) the whole mouse; frame 14 nearly nothing.
    QVERIFY2(frames[0] * 10 >= mouse * 6, "the first frame should still show the mouse");
    // Example: if frame 1 holds 20000, frame 14 must hold less than 1000.
    QVERIFY2(frames[13] * 20 < frames[0], "the last frame should be nearly empty");
    // Fading overall: each quarter of the animation holds less than the one before.
    QVERIFY(frames[0] > frames[4]);
    // Frames 1, 5, 10 and 14 must decrease strictly; the frames between them are not compared.
    QVERIFY(frames[4] > frames[9]);
    QVERIFY(frames[9] > frames[13]);
}

void ArtTest::facingsAreDistinct_data()
{
    QTest::addColumn<QStringList>("files");
    for (int size : {16, 24, 32}) {
        QStringList files;
        for (const char *facing : {"U", "R", "D", "L"})
            files << QStringLiteral("mouse%1%2.png").arg(QLatin1String(facing)).arg(size);
        QTest::newRow(qPrintable(QStringLiteral("mouse %1").arg(size))) << files;
    }
    QTest::newRow("cat original") << QStringList{QStringLiteral("catL48.png"), QStringLiteral("catR48.png")};
    QTest::newRow("cat modern") << QStringList{QStringLiteral("catL128_modern.png"), QStringLiteral("catR128_modern.png")};
}

void ArtTest::facingsAreDistinct()
{
    // One picture per facing: no two facings may share the same drawing.
    QFETCH(QStringList, files);
    // Each pair is compared once: four facings give six comparisons, and two give one.
    for (qsizetype i = 0; i < files.size(); ++i)
        for (qsizetype j = i + 1; j < files.size(); ++j)
            QVERIFY2(load(files[i]) != load(files[j]),
                     qPrintable(QStringLiteral("%1 and %2 are the same picture").arg(files[i], files[j])));
}

// Runs without a GUI; QImage loading and pixel reads need only the core application.
QTEST_GUILESS_MAIN(ArtTest)
#include "test_art.moc"
