#pragma once

// The preferences window: look, tile size and difficulty, before or during a
// game.

#include "shell/designedwindow.h"
#include "shell/segmentedcontrol.h"

class QLabel;
class QPushButton;

class wdwPreferences final : public DesignedWindow {
    Q_OBJECT
public:
    // The open preferences window, or a new one (built, opened, not yet shown).
    static wdwPreferences *instance();
    // The open one, or nullptr.
    static wdwPreferences *openWindow();

    ~wdwPreferences() override;

    QLabel *Label1() const { return m_Label1; }
    QLabel *Label3() const { return m_Label3; }
    QPushButton *btnSave() const { return m_btnSave; }
    QPushButton *btnCancel() const { return m_btnCancel; }
    SegmentedControl *sBtnAppearance() const { return m_sBtnAppearance; }
    SegmentedControl *sBtnDifficulty() const { return m_sBtnDifficulty; }
    QLabel *Label2() const { return m_Label2; }
    SegmentedControl *sBtnTileSize() const { return m_sBtnTileSize; }
    QLabel *Label4() const { return m_Label4; }
    SegmentedControl *sBtnPlayers() const { return m_sBtnPlayers; }

    // Writes the choices, saves the preferences file, applies them and closes.
    void btnSave_Pressed();
    // Closes the window, nothing else.
    void btnCancel_Pressed();
    // Gives every segment of the control one width, then fits the control.
    void ResizeSegment(SegmentedControl *control);

protected:
    void forgetInstance() override;
    // Closed during a game, by Save or Cancel: the play window takes the keys
    // again.
    void closeEvent(QCloseEvent *event) override;

private:
    wdwPreferences();
    void CreateControls();
    // Developer builds add the "Custom" look.
    void sBtnAppearance_Opening(SegmentedControl *control);
    // Shorter by 38 pixels, the stored choices selected, and during a game the
    // snapshot of the mouse, the cat and the snacks.
    void Event_Opening();

    QLabel *m_Label1 = nullptr;
    QLabel *m_Label3 = nullptr;
    QPushButton *m_btnSave = nullptr;
    QPushButton *m_btnCancel = nullptr;
    SegmentedControl *m_sBtnAppearance = nullptr;
    SegmentedControl *m_sBtnDifficulty = nullptr;
    QLabel *m_Label2 = nullptr;
    SegmentedControl *m_sBtnTileSize = nullptr;
    QLabel *m_Label4 = nullptr;
    SegmentedControl *m_sBtnPlayers = nullptr;
};
