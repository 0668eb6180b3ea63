#pragma once

// The base of the player's small windows: a frameless QMainWindow with the
// shared menu bar whose content area (the central widget) has a fixed designed
// size. Controls are placed at their designed rectangles and keep their
// distance to the edges they are locked to when the content area changes size.
// Return presses the window's default button and Escape its cancel button,
// when it has them. The preferences, About and end-of-game windows derive from
// it.

#include <QAbstractButton>
#include <QColor>
#include <QMainWindow>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QString>
#include <QWidget>
#include <optional>
#include <vector>

class DesignedWindow : public QMainWindow {
    Q_OBJECT
public:
    // The window edges a control keeps its distance to.
    enum Lock { LockLeft = 0x1, LockTop = 0x2, LockRight = 0x4, LockBottom = 0x8 };
    Q_DECLARE_FLAGS(Locks, Lock)

    ~DesignedWindow() override;

    // The content area, where the controls live; its size is the window's size
    // as the player's windows give it (the menu bar sits above it).
    QWidget *content() const { return m_content; }
    QSize contentSize() const;
    QSize designedSize() const { return m_designed; }

    // The button Return presses, and the one Escape presses (none by default).
    QAbstractButton *defaultButton() const { return m_defaultButton; }
    QAbstractButton *cancelButton() const { return m_cancelButton; }

    // Whether the developer tools are on: the developer flag, unless a test
    // has put another answer in its place.
    static bool developerTools();
    static void overrideDeveloperTools(std::optional<bool> value);

protected:
    // The player's windows are frameless, carry the shared menu bar and keep
    // their size; the developer tools are ordinary document windows with a
    // title bar, no menu bar, resizable from 64 x 64 pixels.
    enum class Frame { Player, Document };
    DesignedWindow(const QString &title, QSize designedSize, Frame frame = Frame::Player);

    // Puts the control on the content area at its designed rectangle.
    template <class Control>
    Control *place(Control *control, const QRect &designed, Locks locks)
    {
        placeWidget(control, designed, locks);
        return control;
    }
    void placeWidget(QWidget *control, const QRect &designed, Locks locks);

    // The content area becomes this size; locked controls move and stretch.
    void resizeContent(QSize size);
    // The opening step the player's windows share: 38 pixels lower.
    void shortenAsItOpens();
    // Centres the window on the main screen.
    void centreOnScreen();

    void setDefaultButton(QAbstractButton *button) { m_defaultButton = button; }
    void setCancelButton(QAbstractButton *button) { m_cancelButton = button; }

    // The window's accessor forgets it here (it is closing).
    virtual void forgetInstance() = 0;

    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    struct Placed {
        QPointer<QWidget> control;
        QRect designed;
        Locks locks;
    };
    friend class DesignedContent;
    void layoutControls();

    QWidget *m_content = nullptr;
    QSize m_designed;
    std::vector<Placed> m_placed;
    QPointer<QAbstractButton> m_defaultButton;
    QPointer<QAbstractButton> m_cancelButton;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(DesignedWindow::Locks)

// Every window that carries an empty body for the openings of its buttons and
// labels uses this one (nothing happens there).
inline void emptyOpening(QWidget *) {}

// The colour a label (or any control that shows text in its window-text
// colour) draws its text in.
void setTextColour(QWidget *label, const QColor &colour);
