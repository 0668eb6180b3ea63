#pragma once

// The update-document builder, a developer tool: from the program's name, the
// new version, one new feature per line and the store id it composes the
// game's entry of the update document as one compact JSON object. OK copies
// the entry to the clipboard; OK and Cancel lead back into play. Reached only
// from the play window's developer key "v".

#include "shell/designedwindow.h"

class QLineEdit;
class QPushButton;
class QTextEdit;

class wdwNewVersion final : public DesignedWindow {
    Q_OBJECT
public:
    // The open builder, or a new one (built, its defaults filled, not shown).
    static wdwNewVersion *instance();
    // The open one, or nullptr.
    static wdwNewVersion *openWindow();

    ~wdwNewVersion() override;

    QLineEdit *txtAppName() const { return m_txtAppName; }
    QLineEdit *txtNewVersion() const { return m_txtNewVersion; }
    // Holds the store id, not an address.
    QLineEdit *txtAppleURL() const { return m_txtAppleURL; }
    QTextEdit *txtNewFeatures() const { return m_txtNewFeatures; }
    QTextEdit *txtResult() const { return m_txtResult; }
    QPushButton *Button1() const { return m_Button1; }
    QPushButton *Button2() const { return m_Button2; }

    // The defaults: the executable's name, the running version, and the
    // store id chosen by the name in the name field.
    void txtAppName_Opening(QLineEdit *field);
    void txtNewVersion_Opening(QLineEdit *field);
    void txtAppleURL_Opening(QLineEdit *field);

    // Rebuilds the result from the four input fields.
    void updateJson();

    // OK: the result to the clipboard, the builder closed, the play window back.
    void Button1_Pressed();
    // Cancel: the builder closed, the play window back.
    void Button2_Pressed();

protected:
    void forgetInstance() override;

private:
    wdwNewVersion();
    void CreateControls();

    QLineEdit *m_txtAppName = nullptr;
    QLineEdit *m_txtNewVersion = nullptr;
    QLineEdit *m_txtAppleURL = nullptr;
    QTextEdit *m_txtNewFeatures = nullptr;
    QTextEdit *m_txtResult = nullptr;
    QPushButton *m_Button1 = nullptr;
    QPushButton *m_Button2 = nullptr;
};
