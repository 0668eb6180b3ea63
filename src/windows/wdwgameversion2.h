#pragma once

// The end-of-game window, shown after the last level of the level database.
// A large label and two buttons; each button only closes the window.

#include "shell/designedwindow.h"

class QLabel;
class QPushButton;

class wdwGameVersion2 final : public DesignedWindow {
    Q_OBJECT
public:
    // The open end-of-game window, or a new one, built, opened and shown.
    static wdwGameVersion2 *instance();
    // The open one, or nullptr.
    static wdwGameVersion2 *openWindow();

    ~wdwGameVersion2() override;

    QPushButton *btnClose() const { return m_btnClose; }
    QLabel *lblAbout() const { return m_lblAbout; }
    QPushButton *btnBuy() const { return m_btnBuy; }

    // Both buttons: close the window, nothing else.
    void btnClose_Pressed();
    void btnBuy_Pressed() { btnClose_Pressed(); }

protected:
    void forgetInstance() override;

private:
    wdwGameVersion2();
    void CreateControls();
    // Developer builds show the label's text at 12 points.
    void lblAbout_Opening(QLabel *label);
    void Event_Opening();

    QPushButton *m_btnClose = nullptr;
    QLabel *m_lblAbout = nullptr;
    QPushButton *m_btnBuy = nullptr;
};
