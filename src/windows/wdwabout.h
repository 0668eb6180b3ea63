#pragma once

// The About window: the first window of the game. Picture, instructions,
// version and a link to the product page; Continue leads into the play window.
//
// In developer builds, when the command modifier (Ctrl) is held while the
// window opens, a list of the stored levels and a preview of the chosen maze
// take the picture's place, and Continue plays the chosen level.

#include "shell/designedwindow.h"

#include <QString>
#include <memory>

class QLabel;
class QPushButton;
class QTreeWidget;
class GameCanvas;
class Surface;
class c_game;
class trevio_desktopImageViewer;
class trevio_desktopLabel;

class wdwAbout final : public DesignedWindow {
    Q_OBJECT
public:
    // The open About window, or a new one, built, opened and shown.
    static wdwAbout *instance();
    // The open one, or nullptr.
    static wdwAbout *openWindow();

    ~wdwAbout() override;

    QPushButton *btnContinue() const { return m_btnContinue; }
    trevio_desktopImageViewer *ivAbout() const { return m_ivAbout; }
    QLabel *lblVersion() const { return m_lblVersion; }
    QLabel *lblAbout() const { return m_lblAbout; }
    trevio_desktopLabel *lblMoreInfo() const { return m_lblMoreInfo; }
    GameCanvas *myCanvas() const { return m_myCanvas; }
    QTreeWidget *lbxLevels() const { return m_lbxLevels; }

    // The board of the level shown in the preview (null until a level is chosen).
    std::shared_ptr<c_game> game() const { return m_game; }

    // The level chosen in the list (if any) becomes the next level, the
    // window closes and the play window comes to the front. After the end of
    // the game this starts a new game instead of a level that does not exist.
    void btnContinue_Pressed();
    // A chosen level is parsed (without touching the running game's maze
    // state) into the preview board; no choice keeps the last preview.
    void lbxLevels_SelectionChanged();
    // Black, and the chosen level's walls.
    void myCanvas_Paint(Surface &g);

    // The product page.
    static QString productPageUrl();

protected:
    void forgetInstance() override;

private:
    wdwAbout();
    void CreateControls();
    void Event_Opening();
    void lblVersion_Opening();
    void lblMoreInfo_Opening(trevio_desktopLabel *label);
    void lbxLevels_Opening();

    QPushButton *m_btnContinue = nullptr;
    trevio_desktopImageViewer *m_ivAbout = nullptr;
    QLabel *m_lblVersion = nullptr;
    QLabel *m_lblAbout = nullptr;
    trevio_desktopLabel *m_lblMoreInfo = nullptr;
    GameCanvas *m_myCanvas = nullptr;
    QTreeWidget *m_lbxLevels = nullptr;

    std::shared_ptr<c_game> m_game;
    // The preview level's own size (the shared maze size belongs to the game).
    qint64 m_previewRows = 0;
    qint64 m_previewColumns = 0;
};
