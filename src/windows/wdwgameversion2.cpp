/*
 * Builds the end-of-game window: a word-wrapped label filling most of the window, with Close at
 * the right of the bottom row and Buy along the rest of it. instance() returns the open window or
 * builds one through the file-wide accessor. The destructor removes the window from that accessor,
 * so a later instance() builds a new one. The constructor creates every control first, then runs
 * the opening steps in creation order, then the window's own step, then centres the window. Both
 * buttons end in close().
 */
#include "windows/wdwgameversion2.h"

#include "core/texts.h"
#include "platform/guard.h"
#include "shell/windowaccessor.h"

#include <QLabel>
#include <QPushButton>

namespace {
// The accessor through which instance() and openWindow() find the open end-of-game window;
// forgetInstance() clears it.
WindowAccessor<wdwGameVersion2> g_endOfGame;
} // namespace

wdwGameVersion2 *wdwGameVersion2::instance()
{
    // Visible from its creation.
    return g_endOfGame.instance([] { return new wdwGameVersion2(); },
                                [](wdwGameVersion2 *window) { window->show(); });
}

wdwGameVersion2 *wdwGameVersion2::openWindow()
{
    return g_endOfGame.openWindow();
}

wdwGameVersion2::wdwGameVersion2() : DesignedWindow(QStringLiteral("About Purrow"), QSize(800, 600))
{
    // The controls must exist before their opening steps run; those steps follow creation order:
    // Close, label, Buy, then the window.
    CreateControls();
    emptyOpening(m_btnClose);
    platform::guarded([this] { lblAbout_Opening(m_lblAbout); });
    emptyOpening(m_btnBuy);
    Event_Opening();
    centreOnScreen();
}

wdwGameVersion2::~wdwGameVersion2()
{
    // Clears the accessor's record while the window is going away, so openWindow() afterwards
    // finds no window.
    forgetInstance();
}

void wdwGameVersion2::forgetInstance()
{
    g_endOfGame.forget(this);
}

void wdwGameVersion2::CreateControls()
{
    m_btnClose = place(new QPushButton(globals::kClose(QString()), content()), QRect(700, 560, 80, 20),
                       LockRight | LockBottom);
    m_btnClose->setObjectName(QStringLiteral("btnClose"));

    m_lblAbout = place(new QLabel(globals::kNextPurrow(QString()), content()), QRect(20, 20, 760, 324),
                       LockLeft | LockTop | LockRight | LockBottom);
    m_lblAbout->setObjectName(QStringLiteral("lblAbout"));
    m_lblAbout->setWordWrap(true);
    m_lblAbout->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_lblAbout->setTextInteractionFlags(Qt::NoTextInteraction);
    setTextColour(m_lblAbout, QColor(0x00, 0x00, 0x00));

    m_btnBuy = place(new QPushButton(globals::kBuy(QString()), content()), QRect(20, 560, 668, 20),
                     LockLeft | LockRight | LockBottom);
    m_btnBuy->setObjectName(QStringLiteral("btnBuy"));

    // With auto-default off, moving focus onto Close does not take the Return key away from Buy.
    for (QPushButton *button : {m_btnClose, m_btnBuy})
        button->setAutoDefault(false);
    // Return presses the wide button; nothing answers Escape.
    setDefaultButton(m_btnBuy);
    setTabOrder(m_btnClose, m_btnBuy);

    connect(m_btnClose, &QPushButton::clicked, this, [this] { platform::guarded([this] { btnClose_Pressed(); }); });
    connect(m_btnBuy, &QPushButton::clicked, this, [this] { platform::guarded([this] { btnBuy_Pressed(); }); });
}

void wdwGameVersion2::lblAbout_Opening(QLabel *label)
{
    if (!developerTools())
        return;
    // Copies the label's current font so its family and style stay; only the size changes.
    QFont font = label->font();
    font.setPointSize(12);
    label->setFont(font);
}

void wdwGameVersion2::Event_Opening()
{
    shortenAsItOpens();
}

void wdwGameVersion2::btnClose_Pressed()
{
    close();
}
