// Painting one whole play frame of a full-size level (31 x 23 and the header:
// walls, header, every snack, cat, mouse) into a 1920 x 1080 picture through
// the painter surface, as the full-screen play window does on every repaint.
// The board's canvas sits in the middle of the screen.
//
// With PURROW_BENCH_SCREENSHOTS set to a folder, the last frame of each figure
// is saved there as a PNG.

#include "bench/harness.h"

#include "core/appearance.h"
#include "core/c_game.h"
#include "core/globals.h"
#include "core/leveltext.h"
#include "core/surface.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <memory>

namespace {

// The first shipped level, or a maze of the same size when the source tree is
// not at hand.
QString benchLevel()
{
    const QDir source = QFileInfo(QStringLiteral(__FILE__)).dir();
    QFile file(source.filePath(QStringLiteral("../data/levels/level001.txt")));
    if (file.open(QIODevice::ReadOnly)) {
        QString text = QString::fromUtf8(file.readAll());
        while (text.endsWith(QLatin1Char('\n')) || text.endsWith(QLatin1Char('\r')))
            text.chop(1);
        if (!text.isEmpty())
            return text;
    }
    QStringList rows;
    for (int r = 0; r < 23; ++r) {
        QString row;
        for (int c = 0; c < 31; ++c) {
            const bool border = r == 0 || r == 22 || c == 0 || c == 30;
            const bool pillar = r % 2 == 0 && c % 2 == 0;
            row += (border && r != 11) || pillar ? QLatin1Char('#') : QLatin1Char('.');
        }
        rows << row;
    }
    rows[21][15] = QLatin1Char('M');
    rows[1][15] = QLatin1Char('C');
    return rows.join(QLatin1Char('\n'));
}

struct FrameBench {
    std::shared_ptr<c_game> board;
    QImage screen{1920, 1080, QImage::Format_ARGB32_Premultiplied};
    QString name;

    void paint()
    {
        QPainter painter(&screen);
        const double width = double(globals::gameCanvasWidth);
        const double height = double(globals::gameCanvasHeight);
        painter.translate(qRound((screen.width() - width) / 2), qRound((screen.height() - height) / 2));
        QPainterSurface g(painter, width, height);
        g.setColor(globals::gameBackgroudColor);
        g.fillRect(0, 0, g.width(), g.height());
        board->paintWalls(g);
        board->paintScore(g);
        board->paintMiceLifes(g);
        board->paintSnacks(g);
        board->myCat->draw(g);
        if (globals::gameMices > 0)
            board->myMouse->draw(g);
        board->paintLevelText(g, globals::gameLevel);
    }

    ~FrameBench()
    {
        const QString dir = qEnvironmentVariable("PURROW_BENCH_SCREENSHOTS");
        if (!dir.isEmpty()) {
            QDir().mkpath(dir);
            screen.save(QDir(dir).filePath(name + QStringLiteral(".png")));
        }
    }
};

bench::Figure frameFigure(qint64 tile, const QString &look, const QString &name)
{
    bench::Figure figure;
    figure.name = name;
    figure.batches = 31;
    figure.perBatch = 20;
    figure.setup = [tile, look, name]() -> std::function<void()> {
        globals::resetToDefaults();
        globals::appearance = look;
        globals::gameTileSize = tile;
        globals::gameScore = 12345;
        globals::gameMices = 5;
        globals::wdwGameIsOpen = true;
        auto grid = std::make_shared<BoolGrid>(globals::loadLevel(benchLevel()));
        auto bench = std::make_shared<FrameBench>();
        bench->name = QString(name).replace(QLatin1Char(' '), QLatin1Char('-'));
        bench->board = std::make_shared<c_game>(grid)->WithRandomMouseCatPositions(
            globals::newMouseBornRow, globals::newMouseBornColumn, globals::newCatBornRow,
            globals::newCatBornColumn);
        globals::setupGameAppearance();
        bench->board->addLineWalls();
        bench->board->addSnacks();
        bench->screen.fill(Qt::black);
        return [bench] { bench->paint(); };
    };
    return figure;
}

} // namespace

PURROW_BENCHMARK(frameFigure(16, QStringLiteral("original"), QStringLiteral("frame 1920x1080 tile 16")));
PURROW_BENCHMARK(frameFigure(32, QStringLiteral("original"), QStringLiteral("frame 1920x1080 tile 32")));
PURROW_BENCHMARK(frameFigure(16, QStringLiteral("custom"), QStringLiteral("frame 1920x1080 tile 16 custom")));
PURROW_BENCHMARK(frameFigure(32, QStringLiteral("custom"), QStringLiteral("frame 1920x1080 tile 32 custom")));
PURROW_BENCHMARK(frameFigure(32, QStringLiteral("modern"), QStringLiteral("frame 1920x1080 tile 32 modern")));
