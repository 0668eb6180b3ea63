/*
 * Builds the single preferences window, selects the stored look, tile size and difficulty in its
 * segmented rows, and on Save writes the chosen segments back to the store and applies them.
 * Segment positions map to entries of choices::looks(), choices::tileSizes() and
 * choices::difficulties() by index in both directions. g_preferences keeps at most one window:
 * instance() builds one only when none is open, and the destructor forgets it. The constructor
 * runs CreateControls, then the developer "Custom" segment, then Event_Opening, which needs both
 * of the earlier steps. Closing an accepted window hands the keyboard back to an open play window.
 */
#include "shell/wdwpreferences.h"

#include "core/choices.h"
#include "core/globals.h"
#include "core/texts.h"
#include "platform/guard.h"
#include "platform/services.h"
#include "play/preferences_apply.h"
#include "play/wdwgame.h"
#include "shell/windowaccessor.h"
#include "storage/database.h"
#include "storage/preferences.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>

namespace {

// Its pointer is a QPointer, so it also clears itself once the window object is destroyed.
WindowAccessor<wdwPreferences> g_preferences;

PreferencesModule::Prefs &store()
{
    // Throws NilObjectError when there is no store. Called during construction, this aborts the
    // build of the window.
    if (!PreferencesModule::Preferences)
        throw NilObjectError(QStringLiteral("The preferences store does not exist."));
    return *PreferencesModule::Preferences;
}

QLabel *plainLabel(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    setTextColour(label, QColor(0x00, 0x00, 0x00));
    // Black, non-selectable and single-line, so a caption never wraps inside its fixed 103-pixel
    // slot.
    label->setTextInteractionFlags(Qt::NoTextInteraction);
    label->setWordWrap(false);
    return label;
}

} // namespace

wdwPreferences *wdwPreferences::instance()
{
    // A constructor that throws propagates out of here, and nothing is kept as the open window.
    return g_preferences.instance([] { return new wdwPreferences(); });
}

wdwPreferences *wdwPreferences::openWindow()
{
    return g_preferences.openWindow();
}

wdwPreferences::wdwPreferences() : DesignedWindow(QStringLiteral("Preferences"), QSize(600, 400))
{
    // A window that cannot read the stored choices is not built at all.
    try {
        CreateControls();
        // Runs after CreateControls because it needs the appearance row, and before Event_Opening
        // so a stored look can select the "Custom" segment. setSelectedSegmentIndex ignores an
        // index the row does not have.
        sBtnAppearance_Opening(m_sBtnAppearance);
        Event_Opening();
    } catch (...) {
        forgetInstance();
        throw;
    }
    // Comes after Event_Opening, which changes the window's height, so the window is centred at
    // its final size.
    centreOnScreen();
}

wdwPreferences::~wdwPreferences()
{
    forgetInstance();
}

void wdwPreferences::forgetInstance()
{
    g_preferences.forget(this);
}

void wdwPreferences::closeEvent(QCloseEvent *event)
{
    DesignedWindow::closeEvent(event);
    if (!event->isAccepted())
        return;
    // Without a window manager nobody hands the keyboard on once this window
    // goes: the play window asks for it while this one is still on screen.
    if (wdwGame *play = wdwGame::openWindow()) {
        play->raise();
        play->activateWindow();
    }
}

void wdwPreferences::CreateControls()
{
    // Buttons locked right and bottom stay in the corner when the window resizes. The rows locked
    // top and right stretch with the width.
    const Locks leftTop = LockLeft | LockTop;
    const Locks rightBottom = LockRight | LockBottom;
    const Locks topRight = LockTop | LockRight;

    m_Label1 = place(plainLabel(globals::kAppearance(QString()), content()), QRect(20, 20, 103, 20), leftTop);
    m_Label3 = place(plainLabel(globals::kDifficulty(QString()), content()), QRect(20, 92, 103, 20), leftTop);
    m_btnSave = place(new QPushButton(globals::kSave(QString()), content()), QRect(500, 360, 80, 20), rightBottom);
    m_btnCancel = place(new QPushButton(globals::kCancel(QString()), content()), QRect(398, 360, 90, 20), rightBottom);

    m_sBtnAppearance = place(new SegmentedControl(SegmentedControl::SelectionMode::One, content()),
                             QRect(135, 20, 445, 24), topRight);
    // Segment widths are chosen to fill the 445-pixel slot: 2 × 222, 4 × 111 and 3 × 148 each come
    // to 444.
    m_sBtnAppearance->addSegment(QStringLiteral("Original (80's)"), 222, true);
    m_sBtnAppearance->addSegment(QStringLiteral("Modern"), 222);
    m_sBtnAppearance->sizeToFit();

    m_sBtnDifficulty = place(new SegmentedControl(SegmentedControl::SelectionMode::One, content()),
                             QRect(135, 92, 445, 24), topRight);
    m_sBtnDifficulty->addSegment(QStringLiteral("Easy"), 111, true);
    m_sBtnDifficulty->addSegment(QStringLiteral("Medium"), 111);
    m_sBtnDifficulty->addSegment(QStringLiteral("Hard"), 111);
    m_sBtnDifficulty->addSegment(QStringLiteral("Insane"), 111);
    m_sBtnDifficulty->sizeToFit();

    m_Label2 = place(plainLabel(globals::kSize(QString()), content()), QRect(20, 56, 103, 20), leftTop);

    m_sBtnTileSize = place(new SegmentedControl(SegmentedControl::SelectionMode::One, content()),
                           QRect(135, 56, 445, 24), topRight);
    m_sBtnTileSize->addSegment(globals::kSizeOriginal(QString()), 148, true);
    m_sBtnTileSize->addSegment(QStringLiteral("1.5x"), 148);
    m_sBtnTileSize->addSegment(QStringLiteral("100%"), 148);
    m_sBtnTileSize->sizeToFit();

    m_Label4 = place(plainLabel(globals::kPlayers(QString()), content()), QRect(20, 128, 103, 20), leftTop);
    // The players label and row are built but hidden. Their default stays at "Single Player",
    // which btnSave_Pressed still reads.
    m_Label4->setVisible(false);

    m_sBtnPlayers = place(new SegmentedControl(SegmentedControl::SelectionMode::One, content()),
                          QRect(135, 128, 445, 24), topRight);
    m_sBtnPlayers->addSegment(QStringLiteral("Single Player"), 222, true);
    m_sBtnPlayers->addSegment(QStringLiteral("Dual Player"), 222);
    m_sBtnPlayers->sizeToFit();
    m_sBtnPlayers->setVisible(false);

    // Creation order is the tab order: Save, then Cancel.
    setTabOrder(m_btnSave, m_btnCancel);
    for (QPushButton *button : {m_btnSave, m_btnCancel})
        button->setAutoDefault(false);
    // Return presses Cancel, not Save.
    setDefaultButton(m_btnCancel);

    connect(m_btnSave, &QPushButton::clicked, this, [this] { platform::guarded([this] { btnSave_Pressed(); }); });
    connect(m_btnCancel, &QPushButton::clicked, this,
            [this] { platform::guarded([this] { btnCancel_Pressed(); }); });
    emptyOpening(m_btnSave);
    emptyOpening(m_btnCancel);
}

void wdwPreferences::sBtnAppearance_Opening(SegmentedControl *control)
{
    if (!developerTools())
        return;
    // Added with width 0, then ResizeSegment gives all three segments one shared width.
    control->addSegment(QStringLiteral("Custom"));
    ResizeSegment(control);
}

void wdwPreferences::ResizeSegment(SegmentedControl *control)
{
    // The early return also avoids a division by zero.
    if (control->segmentCount() == 0)
        return;
    // If the content were 600 wide with the row at x 135 and three segments, each would get (600 −
    // 270) / 3 = 110 pixels, leaving the same margin on both sides. Integer division drops any
    // remainder.
    const int width = (contentSize().width() - 2 * control->x()) / control->segmentCount();
    for (int i = 0; i < control->segmentCount(); ++i)
        control->setSegmentWidth(i, width);
    control->sizeToFit();
}

void wdwPreferences::Event_Opening()
{
    shortenAsItOpens();

    PreferencesModule::Prefs &prefs = store();
    const qsizetype appearance =
        choices::indexIn(choices::looks(), prefs.Get(QStringLiteral("appearance")).toString());
    // A negative index (no match) keeps the segment selected by CreateControls.
    if (appearance >= 0)
        m_sBtnAppearance->setSelectedSegmentIndex(int(appearance));

    // Any other size (20, say) leaves the first segment selected.
    bool isNumber = false;
    const qint64 tileSize = prefs.Get(QStringLiteral("tileSize")).toLongLong(&isNumber);
    // A value that is not a number, or a number not in the list, gives -1.
    const int tile = isNumber ? int(choices::tileSizes().indexOf(tileSize)) : -1;
    if (tile >= 0)
        m_sBtnTileSize->setSelectedSegmentIndex(tile);

    const qsizetype difficulty =
        choices::indexIn(choices::difficulties(), prefs.Get(QStringLiteral("difficulty")).toString());
    if (difficulty >= 0)
        m_sBtnDifficulty->setSelectedSegmentIndex(int(difficulty));

    // The players row stays at "Single Player".

    // During a game: the cells of the mouse, the cat and the snacks, tied to
    // the board they were taken on.
    if (globals::wdwGameIsOpen)
        globals::recordGameSnapshot();
}

void wdwPreferences::btnSave_Pressed()
{
    PreferencesModule::Prefs &prefs = store();
    // Each index is bounds-checked against its choices list, so a segment without a matching
    // choice leaves the stored value unchanged.
    const int appearance = m_sBtnAppearance->selectedSegmentIndex();
    if (appearance >= 0 && appearance < choices::looks().size())
        prefs.Set(QStringLiteral("appearance"), choices::looks().at(appearance));
    const int tile = m_sBtnTileSize->selectedSegmentIndex();
    if (tile >= 0 && tile < choices::tileSizes().size())
        prefs.Set(QStringLiteral("tileSize"), choices::tileSizes().at(tile));
    const int difficulty = m_sBtnDifficulty->selectedSegmentIndex();
    if (difficulty >= 0 && difficulty < choices::difficulties().size())
        prefs.Set(QStringLiteral("difficulty"), choices::difficulties().at(difficulty));

    // A failed save only shows a message. The choices are still applied and the window still
    // closes.
    if (!prefs.Save())
        platform::messages().show(QStringLiteral("Could not save preferences."));

    const int players = m_sBtnPlayers->selectedSegmentIndex();
    // An index of -1 leaves singlePlayer unchanged.
    if (players == 0)
        globals::singlePlayer = true;
    else if (players == 1)
        globals::singlePlayer = false;

    // A running game is reopened with the new choices and the snapshot.
    globals::setPreferences();

    close();
}

void wdwPreferences::btnCancel_Pressed()
{
    // Nothing is written. The snapshot taken on opening is left as it is.
    close();
}
