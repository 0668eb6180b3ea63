#pragma once

// The player's small windows and what they are built from:
//
// - DesignedWindow: a frameless QMainWindow with the shared menu bar whose
//   content area (the central widget) has a fixed designed size. Controls are
//   placed at their designed rectangles and keep their distance to the edges
//   they are locked to when the content area changes size. Return presses the
//   window's default button and Escape its cancel button, when it has them.
//   The About and end-of-game windows derive from it too.
// - SegmentedControl: a row of segments, either exactly one selected or each
//   one switched on and off by itself.
// - wdwPreferences: look, tile size and difficulty, before or during a game.

#include <QAbstractButton>
#include <QMainWindow>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QString>
#include <QWidget>
#include <optional>
#include <vector>


class QLabel;
class QPushButton;

// ---- Designed windows ---------------------------------------------------------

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
    DesignedWindow(const QString &title, QSize designedSize);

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

// ---- Segmented control ----------------------------------------------------------

class SegmentedControl : public QWidget {
    Q_OBJECT
public:
    enum class SelectionMode { One, Many, AtMostOne };

    explicit SegmentedControl(SelectionMode mode = SelectionMode::One, QWidget *parent = nullptr);

    SelectionMode selectionMode() const { return m_mode; }

    // Appends a segment. A width of 0 lets the caption decide the width.
    void addSegment(const QString &caption, int width = 0, bool selected = false);
    int segmentCount() const { return int(m_segments.size()); }
    QString caption(int index) const;
    // An index the control does not have is ignored.
    void setCaption(int index, const QString &caption);
    // The width given to the segment (0: none of its own).
    int segmentWidth(int index) const;
    void setSegmentWidth(int index, int width);
    // The width the segment is drawn with.
    int effectiveWidth(int index) const;

    bool isSelected(int index) const;
    // One: selecting a segment deselects the others; a segment cannot be
    // deselected by itself. Many: each segment by itself. AtMostOne: selecting
    // a segment deselects the others, and a segment can be deselected (a press
    // on a selected segment deselects it). An index the control does not have
    // is ignored.
    void setSelected(int index, bool selected);
    // The (first) selected segment, or -1.
    int selectedSegmentIndex() const;
    // Selects that segment alone; an index the control does not have changes
    // nothing.
    void setSelectedSegmentIndex(int index);

    // The control becomes as wide as its segments.
    void sizeToFit();

    // The segment under a point of the control, or -1.
    int segmentAt(const QPoint &point) const;

    QSize sizeHint() const override;

signals:
    // A segment was pressed (after its selection changed).
    void Pressed(int segmentIndex);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    struct Segment {
        QString caption;
        int width = 0;
        bool selected = false;
    };
    bool valid(int index) const { return index >= 0 && index < segmentCount(); }

    SelectionMode m_mode;
    std::vector<Segment> m_segments;
};

// ---- Preferences window ----------------------------------------------------------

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

    // What each segment stands for.
    static const QStringList &appearanceValues();  // "original", "modern", "custom"
    static const QList<qint64> &tileSizeValues();  // 16, 24, 32
    static const QStringList &difficultyValues();  // "easy" ... "insane"

protected:
    void forgetInstance() override;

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
