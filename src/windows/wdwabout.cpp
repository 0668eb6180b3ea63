#include "windows/wdwabout.h"

#include "core/assets.h"
#include "core/c_game.h"
#include "core/c_wall.h"
#include "core/globals.h"
#include "core/leveltext.h"
#include "core/surface.h"
#include "core/texts.h"
#include "platform/guard.h"
#include "platform/modifierkeys.h"
#include "platform/version.h"
#include "play/gamecanvas.h"
#include "play/wdwgame.h"
#include "storage/database.h"
#include "storage/leveldb.h"
#include "shell/windowaccessor.h"
#include "windows/trevio_controls.h"
#include "windows/levellist.h"

#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTreeWidget>

namespace {

WindowAccessor<wdwAbout> g_about;

QColor black()
{
    return QColor(0x00, 0x00, 0x00);
}

} // namespace

QString wdwAbout::productPageUrl()
{
    return QStringLiteral("https://www.example.com/about.htm");
}

wdwAbout *wdwAbout::instance()
{
    // Visible from its creation.
    return g_about.instance([] { return new wdwAbout(); }, [](wdwAbout *window) { window->show(); });
}

wdwAbout *wdwAbout::openWindow()
{
    return g_about.openWindow();
}

wdwAbout::wdwAbout() : DesignedWindow(QStringLiteral("About Purrow"), QSize(800, 600))
{
    CreateControls();
    // The controls open in creation order, then the window.
    emptyOpening(m_btnContinue);
    m_ivAbout->Event_Opening();
    platform::guarded([this] { lblVersion_Opening(); });
    emptyOpening(m_lblAbout);
    platform::guarded([this] { m_lblMoreInfo->Event_Opening(); });
    platform::guarded([this] { lbxLevels_Opening(); });
    Event_Opening();
    centreOnScreen();
}

wdwAbout::~wdwAbout()
{
    forgetInstance();
}

void wdwAbout::forgetInstance()
{
    g_about.forget(this);
}

void wdwAbout::CreateControls()
{
    m_btnContinue = place(new QPushButton(globals::kContinue(QString()), content()), QRect(690, 560, 90, 20),
                          LockRight | LockBottom);
    m_btnContinue->setObjectName(QStringLiteral("btnContinue"));
    m_btnContinue->setAutoDefault(false);
    setDefaultButton(m_btnContinue);

    m_ivAbout = place(new trevio_desktopImageViewer(content()), QRect(20, 20, 482, 386), LockLeft | LockTop);
    m_ivAbout->setObjectName(QStringLiteral("ivAbout"));
    m_ivAbout->setImage(_x_about());
    m_ivAbout->autoFit = true;

    m_lblVersion = place(new QLabel(QStringLiteral("v0.0.0"), content()), QRect(690, 580, 90, 20),
                         LockRight | LockBottom);
    m_lblVersion->setObjectName(QStringLiteral("lblVersion"));
    m_lblVersion->setAlignment(Qt::AlignCenter);
    setTextColour(m_lblVersion, black());

    m_lblAbout = place(new QLabel(globals::kAbout(QString()), content()), QRect(515, 20, 265, 385),
                       LockTop | LockRight);
    m_lblAbout->setObjectName(QStringLiteral("lblAbout"));
    m_lblAbout->setWordWrap(true);
    m_lblAbout->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_lblAbout->setTextInteractionFlags(Qt::NoTextInteraction);
    setTextColour(m_lblAbout, black());

    m_lblMoreInfo = place(new trevio_desktopLabel(content()), QRect(20, 560, 483, 32), LockLeft | LockBottom);
    m_lblMoreInfo->setObjectName(QStringLiteral("lblMoreInfo"));
    m_lblMoreInfo->setText(globals::kLabelLink(QString()));
    m_lblMoreInfo->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_lblMoreInfo->url = productPageUrl();
    m_lblMoreInfo->txtColor = QColor(0x00, 0x00, 0xFF);
    m_lblMoreInfo->showUnderline = true;
    m_lblMoreInfo->setTextColor(black());

    m_myCanvas = place(new GameCanvas(content(), true), QRect(20, 20, 482, 354),
                       LockLeft | LockTop | LockRight | LockBottom);
    m_myCanvas->setObjectName(QStringLiteral("myCanvas"));
    m_myCanvas->setVisible(false);

    m_lbxLevels = place(new QTreeWidget(content()), QRect(20, 418, 285, 130), LockLeft | LockTop);
    m_lbxLevels->setObjectName(QStringLiteral("lbxLevels"));
    m_lbxLevels->setVisible(false);
    setUpLevelList(m_lbxLevels);
    m_lbxLevels->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);

    // Tab order: the list, then Continue (the rest takes no focus).
    setTabOrder(m_lbxLevels, m_btnContinue);

    connect(m_btnContinue, &QPushButton::clicked, this,
            [this] { platform::guarded([this] { btnContinue_Pressed(); }); });
    connect(m_lblMoreInfo, &trevio_desktopLabel::Opening, this,
            [this](trevio_desktopLabel *label) { lblMoreInfo_Opening(label); });
    connect(m_lbxLevels, &QTreeWidget::itemSelectionChanged, this,
            [this] { platform::guarded([this] { lbxLevels_SelectionChanged(); }); });
    m_myCanvas->setPaintHandler([this](QPainter &painter, const QSize &size) {
        QPainterSurface surface(painter, size.width(), size.height());
        platform::guarded([&] { myCanvas_Paint(surface); });
    });
}

void wdwAbout::Event_Opening()
{
    shortenAsItOpens();
}

void wdwAbout::lblVersion_Opening()
{
    m_lblVersion->setText(QStringLiteral("v%1.%2.%3").arg(version::kMajor).arg(version::kMinor).arg(version::kBug));
}

void wdwAbout::lblMoreInfo_Opening(trevio_desktopLabel *label)
{
    // The link shows black, although the label's own colour is blue.
    label->setTextColor(black());
}

void wdwAbout::lbxLevels_Opening()
{
    const bool held = platform::commandKeyHeld();
    if (!held || !developerTools())
        return;
    m_lbxLevels->setVisible(true);
    m_myCanvas->setVisible(true);
    m_ivAbout->setVisible(false);
    // Before the start-up step has made the level database connection there
    // is nothing to list yet; the list stays empty.
    if (!TrevioModules::mySQLiteDB)
        return;
    globals::openPurrowDB();
    globals::refreshLevels(*m_lbxLevels);
}

void wdwAbout::btnContinue_Pressed()
{
    // After the last level the level number is past the last level and no
    // play window is open: entering play again starts a new game.
    if (!wdwGame::openWindow() && globals::gameLevel > globals::gameLastLevel)
        globals::resetGameParameters();

    const QList<QTreeWidgetItem *> chosen = m_lbxLevels->selectedItems();
    if (!chosen.isEmpty()) {
        bool isNumber = false;
        const qint64 level = chosen.first()->text(0).trimmed().toLongLong(&isNumber);
        if (isNumber)
            globals::gameLevel = level;
    }

    // Closing the only window does not end the program: Qt's automatic quit
    // is posted, and the play window shown below (within this handler) calls
    // it off.
    close();
    wdwGame::instance()->showGameWindow();
}

void wdwAbout::lbxLevels_SelectionChanged()
{
    const QList<QTreeWidgetItem *> chosen = m_lbxLevels->selectedItems();
    if (chosen.isEmpty())
        return;
    const QString text = chosen.first()->data(0, globals::kLevelTextRole).toString();
    bool isNumber = false;
    const qint64 level = chosen.first()->text(0).trimmed().toLongLong(&isNumber);
    // The pure parse: the running game's maze size, start cells, openings and
    // snack grid stay as they are.
    const globals::ParsedLevel parsed = globals::parseLevel(text, false, isNumber ? level : 1);
    if (!parsed.ok || parsed.grid.isEmpty()) {
        // A stored text that gives no maze: an empty preview.
        m_game.reset();
        m_previewRows = 0;
        m_previewColumns = 0;
    } else {
        auto board = std::make_shared<c_game>(std::make_shared<BoolGrid>(parsed.grid));
        m_game = board->WithRandomMouseCatPositions(parsed.mouseRow, parsed.mouseColumn, parsed.catRow,
                                                    parsed.catColumn);
        m_previewRows = parsed.rows;
        m_previewColumns = parsed.columns;
    }
    m_myCanvas->update();
}

void wdwAbout::myCanvas_Paint(Surface &g)
{
    g.setColor(globals::gameBackgroudColor);
    g.fillRect(0, 0, g.width(), g.height());
    if (!m_game || !m_game->aMaze)
        return;
    // The walls as lines, as the play field draws them; the board keeps the
    // lines it was drawn with.
    m_game->aWalls = wallLinesOf(*m_game->aMaze, m_previewRows, m_previewColumns);
    for (const c_wall &wall : m_game->aWalls)
        wall.drawLine(g);
}
