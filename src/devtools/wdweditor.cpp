/*
 * Builds and runs the maze editor window. g_editor holds the single editor, and instance() makes
 * it through the constructor. The constructor centres the window, creates and places every
 * control, and wires each signal to its handler inside platform::guarded. It then runs the list,
 * edit-switch, cat/mouse-switch and window opening handlers in that order. Choosing a list row
 * loads that row's level text into the text area, whose change signal rebuilds the board, and Play
 * sets globals::gameLevel before handing over to the play window. Closing hides the window and
 * stops its timer, then frees it at once or, while a search runs, later.
 */
#include "devtools/wdweditor.h"

#include "core/c_game.h"
#include "core/globals.h"
#include "core/surface.h"
#include "devtools/mazegenerator.h"
#include "devtools/trevio_desktoptextarea.h"
#include "platform/guard.h"
#include "platform/timer.h"
#include "play/wdwgame.h"
#include "shell/windowaccessor.h"
#include "windows/levellist.h"
#include "storage/leveldb.h"

#include <QCloseEvent>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QResizeEvent>
#include <QScreen>
#include <QSlider>
#include <QTreeWidget>

namespace {

// Keeps the one editor window: instance() returns the window it holds or one made by the factory
// it is given, and forget() lets go of it.
WindowAccessor<wdwEditor> g_editor;

const QString kTitle = QStringLiteral("Purrow Maze Creator");

QPushButton *plainButton(const QString &caption, const QString &name, QWidget *parent, bool enabled = true)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(name);
    // No default or cancel button in this window.
    button->setAutoDefault(false);
    button->setEnabled(enabled);
    return button;
}

// A size field: two digit places ("99"). The mask's blank places past the
// digits typed take no typing, so a click on them, or the focus coming in by
// Tab, puts the cursor just past the digits, where the next one goes. A click
// among the digits keeps the cursor where it landed.
class SizeField final : public QLineEdit {
public:
    using QLineEdit::QLineEdit;

protected:
    void focusInEvent(QFocusEvent *event) override
    {
        QLineEdit::focusInEvent(event);
        const Qt::FocusReason reason = event->reason();
        // Only Tab, Backtab and shortcuts count as keyboard focus; other reasons, a click
        // included, get the same pull-back as a press. Example: a field showing "3 " reached by
        // Tab gets cursor position 1.
        const bool byKeyboard = reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason
                                || reason == Qt::ShortcutFocusReason;
        // A full field keeps the cursor at its start, where typing overwrites.
        if (byKeyboard && typedEnd() < maxLength())
            setCursorPosition(typedEnd());
        else
            keepCursorAtTyping();
    }

    void mousePressEvent(QMouseEvent *event) override
    {
        QLineEdit::mousePressEvent(event);
        keepCursorAtTyping();
    }

private:
    // Just past the last digit typed (the mask shows its blanks as spaces).
    int typedEnd() const
    {
        const QString shown = displayText();
        int end = int(shown.size());
        // Blanks at the end are the mask's empty places: "3 " ends at 1, "31" at 2 and "  " at 0.
        while (end > 0 && shown.at(end - 1) == QLatin1Char(' '))
            --end;
        return end;
    }

    void keepCursorAtTyping()
    {
        // A selection made by dragging or double clicking is left as it is; only a bare cursor
        // past the digits is pulled back to them.
        if (!hasSelectedText() && cursorPosition() > typedEnd())
            setCursorPosition(typedEnd());
    }
};

QLineEdit *sizeField(const QString &name, QWidget *parent)
{
    auto *field = new SizeField(parent);
    field->setObjectName(name);
    // Two digit places, so a size field holds at most 99. The palette keeps the field white with
    // black text whatever the style.
    field->setInputMask(QStringLiteral("99"));
    QPalette p = field->palette();
    p.setColor(QPalette::Base, Qt::white);
    p.setColor(QPalette::Text, Qt::black);
    field->setPalette(p);
    return field;
}

} // namespace

// ---- Accessor -------------------------------------------------------------------------

wdwEditor *wdwEditor::instance()
{
    return g_editor.instance([] { return new wdwEditor(); });
}

wdwEditor *wdwEditor::openWindow()
{
    return g_editor.openWindow();
}

void wdwEditor::forgetInstance()
{
    g_editor.forget(this);
}

// ---- Construction ---------------------------------------------------------------------

wdwEditor::wdwEditor() : DesignedWindow(kTitle, QSize(940, 653), Frame::Document)
{
    // Deleted by closeEvent once no search is running any more.
    setAttribute(Qt::WA_DeleteOnClose, false);
    // Centred on the main screen, at the designed size.
    if (QScreen *screen = QGuiApplication::primaryScreen()) {
        // A rectangle of the window's size is centred on the screen's available area, and its
        // top-left becomes the window position; without a primary screen the window keeps its
        // default position.
        QRect frame(QPoint(0, 0), size());
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }

    // The controls must exist first, because the opening handlers fill the list and select
    // segments.
    CreateControls();
    // The controls open in creation order, then the window.
    platform::guarded([this] { lbxLevels_Opening(); });
    platform::guarded([this] { sBtnEdit_Opening(); });
    platform::guarded([this] { sBtnCatMouse_Opening(); });
    platform::guarded([this] { Event_Opening(); });
}

wdwEditor::~wdwEditor()
{
    forgetInstance();
}

void wdwEditor::CreateControls()
{
    QWidget *area = content();
    const Locks leftTop = LockLeft | LockTop;

    // The canvas alone is locked on all four sides. The left column locks left and top, and the
    // bottom-row controls lock to the bottom and to the left or right side.
    m_myCanvas = place(new EditorCanvas(this, area), QRect(297, 20, 623, 577),
                       LockLeft | LockTop | LockRight | LockBottom);
    m_myCanvas->setObjectName(QStringLiteral("myCanvas"));

    // Simulate and Random start disabled; choosing a list row enables them.
    m_btnSimulate = place(plainButton(QStringLiteral("Simulate"), QStringLiteral("btnSimulate"), area, false),
                          QRect(165, 613, 120, 20), leftTop);

    m_lbxLevels = place(new QTreeWidget(area), QRect(20, 20, 265, 73), leftTop);
    m_lbxLevels->setObjectName(QStringLiteral("lbxLevels"));
    setUpLevelList(m_lbxLevels);
    m_lbxLevels->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    m_txtLevel = place(new trevio_desktopTextArea(area), QRect(20, 190, 265, 376), leftTop);
    m_txtLevel->setObjectName(QStringLiteral("txtLevel"));
    m_txtLevel->setAcceptRichText(true);
    // Tab leaves the text area instead of typing a tab, so the tab order below reaches the later
    // controls.
    m_txtLevel->setTabChangesFocus(true);
    m_txtLevel->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_txtLevel->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    {
        QPalette p = m_txtLevel->palette();
        p.setColor(QPalette::Base, Qt::white);
        p.setColor(QPalette::Text, Qt::black);
        m_txtLevel->setPalette(p);
    }
    // Designer settings of the level text.
    m_txtLevel->showMask = false;
    m_txtLevel->required = false;
    m_txtLevel->isValid = false;
    m_txtLevel->showColor = false;
    m_txtLevel->desktopTextAreaType = 0;
    m_txtLevel->colorValid = QColor(0x00, 0x00, 0x00);
    m_txtLevel->colorInvalid = QColor(0x00, 0x00, 0x00);

    m_lblStatus = place(new QLabel(QStringLiteral("xxxxxxxxxx"), area), QRect(20, 132, 262, 20), leftTop);
    m_lblStatus->setObjectName(QStringLiteral("lblStatus"));
    m_lblStatus->setAlignment(Qt::AlignCenter);
    m_lblStatus->setTextInteractionFlags(Qt::NoTextInteraction);
    setTextColour(m_lblStatus, Qt::black);

    m_btnSave = place(plainButton(QStringLiteral("Save\u2026"), QStringLiteral("btnSave"), area),
                      QRect(20, 577, 120, 20), leftTop);

    // Created but not started here. It repeats with period 100 once running, and closeEvent stops
    // it for good.
    m_hunterTimer = new platform::GameTimer(this);
    m_hunterTimer->setObjectName(QStringLiteral("hunterTimer"));
    m_hunterTimer->setPeriod(100);
    m_hunterTimer->setAction([this] { hunterTimer_Action(); });
    m_hunterTimer->setRunMode(platform::GameTimer::RunMode::Multiple);

    m_btnRandom = place(plainButton(QStringLiteral("Random"), QStringLiteral("btnRandom"), area, false),
                        QRect(20, 613, 120, 20), leftTop);

    // Both mirror segments may be on at once, and 131 + 131 fills the 262-pixel rectangle.
    m_sBtnMirror = place(new SegmentedControl(SegmentedControl::SelectionMode::Many, area),
                         QRect(20, 154, 262, 24), leftTop);
    m_sBtnMirror->setObjectName(QStringLiteral("sBtnMirror"));
    m_sBtnMirror->addSegment(QStringLiteral("Up/Down"), 131);
    m_sBtnMirror->addSegment(QStringLiteral("Left/Right"), 131);
    m_sBtnMirror->sizeToFit();

    m_sBtnEdit = place(new SegmentedControl(SegmentedControl::SelectionMode::Many, area),
                       QRect(20, 105, 265, 24), leftTop);
    m_sBtnEdit->setObjectName(QStringLiteral("sBtnEdit"));
    m_sBtnEdit->addSegment(QStringLiteral("Edit Mode"), 265);
    m_sBtnEdit->sizeToFit();

    m_btnSaveNewLevel = place(plainButton(QStringLiteral("Save new level"), QStringLiteral("btnSaveNewLevel"), area),
                              QRect(165, 578, 120, 20), leftTop);
    m_btnGenerateNewMaze =
        place(plainButton(QStringLiteral("Generate New Maze"), QStringLiteral("btnGenerateNewMaze"), area),
              QRect(294, 598, 97, 20), LockLeft | LockBottom);
    m_btnGerar = place(plainButton(QStringLiteral("Gerar"), QStringLiteral("btnGerar"), area),
                       QRect(837, 613, 80, 20), LockRight | LockBottom);
    m_txtColunas = place(sizeField(QStringLiteral("txtColunas"), area), QRect(653, 613, 80, 22),
                         LockRight | LockBottom);
    m_txtLinhas = place(sizeField(QStringLiteral("txtLinhas"), area), QRect(745, 613, 80, 22),
                        LockRight | LockBottom);
    m_btnJogar = place(plainButton(QStringLiteral("Jogar"), QStringLiteral("btnJogar"), area),
                       QRect(561, 613, 80, 20), LockRight | LockBottom);

    // At most one segment: choosing one drops the others, and a placed marker
    // drops its own.
    m_sBtnCatMouse = place(new SegmentedControl(SegmentedControl::SelectionMode::AtMostOne, area),
                           QRect(406, 613, 146, 24), LockRight | LockBottom);
    m_sBtnCatMouse->setObjectName(QStringLiteral("sBtnCatMouse"));
    m_sBtnCatMouse->addSegment(QStringLiteral("Maze"), 48);
    m_sBtnCatMouse->addSegment(QStringLiteral("Cat"), 48);
    m_sBtnCatMouse->addSegment(QStringLiteral("Mouse"), 48);
    m_sBtnCatMouse->sizeToFit();

    m_sdrTileSize = place(new QSlider(Qt::Horizontal, area), QRect(297, 623, 100, 30), LockLeft | LockBottom);
    m_sdrTileSize->setObjectName(QStringLiteral("sdrTileSize"));
    // Cell sizes run from 10 to 30, starting at 20. One page step of 20 spans the whole range, and
    // tracking sends every value to sdrTileSize_ValueChanged while the slider is dragged.
    m_sdrTileSize->setRange(10, 30);
    m_sdrTileSize->setValue(20);
    m_sdrTileSize->setSingleStep(1);
    m_sdrTileSize->setPageStep(20);
    m_sdrTileSize->setTracking(true);
    m_sdrTileSize->setTickPosition(QSlider::NoTicks);

    // Tab order: creation order.
    QWidget *order[] = {m_btnSimulate, m_lbxLevels,  m_txtLevel,  m_btnSave,  m_btnRandom,  m_btnSaveNewLevel,
                        m_btnGenerateNewMaze, m_btnGerar, m_txtColunas, m_txtLinhas, m_btnJogar, m_sdrTileSize};
    // Each widget is linked to the next in the array; the canvas, the status label and the
    // segmented controls are not placed in this chain.
    for (std::size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);

    // Wraps a handler without arguments in a slot that runs it inside platform::guarded.
    // sBtnEdit's Pressed carries the segment index, so that connection builds its own lambda.
    const auto guard = [this](void (wdwEditor::*handler)()) {
        return [this, handler] { platform::guarded([this, handler] { (this->*handler)(); }); };
    };
    connect(m_btnSimulate, &QPushButton::clicked, this, guard(&wdwEditor::btnSimulate_Pressed));
    connect(m_lbxLevels, &QTreeWidget::itemSelectionChanged, this, guard(&wdwEditor::lbxLevels_SelectionChanged));
    connect(m_txtLevel, &trevio_desktopTextArea::TextChanged, this, guard(&wdwEditor::txtLevel_TextChanged));
    connect(m_btnSave, &QPushButton::clicked, this, guard(&wdwEditor::btnSave_Pressed));
    connect(m_btnRandom, &QPushButton::clicked, this, guard(&wdwEditor::btnRandom_Pressed));
    connect(m_sBtnEdit, &SegmentedControl::Pressed, this,
            [this](int index) { platform::guarded([this, index] { sBtnEdit_Pressed(index); }); });
    connect(m_btnSaveNewLevel, &QPushButton::clicked, this, guard(&wdwEditor::btnSaveNewLevel_Pressed));
    connect(m_btnGenerateNewMaze, &QPushButton::clicked, this, guard(&wdwEditor::btnGenerateNewMaze_Pressed));
    connect(m_btnGerar, &QPushButton::clicked, this, guard(&wdwEditor::btnGerar_Pressed));
    connect(m_txtColunas, &QLineEdit::textChanged, this, guard(&wdwEditor::txtColunas_TextChanged));
    connect(m_txtLinhas, &QLineEdit::textChanged, this, guard(&wdwEditor::txtLinhas_TextChanged));
    connect(m_btnJogar, &QPushButton::clicked, this, guard(&wdwEditor::btnJogar_Pressed));
    connect(m_sdrTileSize, &QSlider::valueChanged, this, guard(&wdwEditor::sdrTileSize_ValueChanged));
}

// ---- Opening and closing --------------------------------------------------------------

void wdwEditor::Event_Opening()
{
    // Runs after lbxLevels_Opening, so the list has already been refreshed when the level database
    // is opened here.
    globals::wdwEditorIsOpen = true;
    globals::openPurrowDB();
}

void wdwEditor::Event_Closing()
{
    // Cleared only by closeEvent's first call.
    globals::wdwEditorIsOpen = false;
}

void wdwEditor::closeEvent(QCloseEvent *event)
{
    // Every close is accepted, but m_closed lets only the first one do the teardown below.
    event->accept();
    if (m_closed)
        return;
    m_closed = true;
    // The teardown comes before hiding: the closing handler runs, the timer is stopped for good,
    // and the accessor's hold is dropped so that instance() makes a fresh editor afterwards.
    platform::guarded([this] { Event_Closing(); });
    m_hunterTimer->stopForGood();
    forgetInstance();
    hide();
    // A running search still holds this window's stack frame: the window is
    // let go when the search has unwound (endSearch).
    if (!m_searching)
        deleteLater();
}

void wdwEditor::sBtnCatMouse_Opening()
{
    // Segment 0, "Maze", is chosen when the editor opens.
    m_sBtnCatMouse->setSelected(0, true);
}

// ---- Level list -----------------------------------------------------------------------

void wdwEditor::lbxLevels_Opening()
{
    QHeaderView *header = m_lbxLevels->header();
    // With globals::loadFromFile set, the list has one column stretched across its width;
    // otherwise it has three, and refreshLevels fills whichever there are.
    if (globals::loadFromFile) {
        m_lbxLevels->setColumnCount(1);
        header->setSectionResizeMode(0, QHeaderView::Stretch);
    } else {
        m_lbxLevels->setColumnCount(3);
    }
    globals::refreshLevels(*m_lbxLevels);
}

void wdwEditor::lbxLevels_SelectionChanged()
{
    // The three buttons are disabled first, so an emptied selection leaves them disabled. This
    // handler does not enable Save again.
    m_btnSave->setEnabled(false);
    m_btnSimulate->setEnabled(false);
    m_btnRandom->setEnabled(false);
    const QList<QTreeWidgetItem *> chosen = m_lbxLevels->selectedItems();
    if (chosen.isEmpty())
        return;
    // A chosen row resets globals::aSingleHash and marks the maze new before its text arrives. The
    // text comes from the row's kLevelTextRole data, not from its shown column.
    globals::aSingleHash = BoolGrid();
    m_newMaze = true;
    m_btnSimulate->setEnabled(true);
    m_btnRandom->setEnabled(true);
    // setText, unlike ext_setText, raises TextChanged, so txtLevel_TextChanged runs for the loaded
    // level.
    m_txtLevel->setText(chosen.first()->data(0, globals::kLevelTextRole).toString());
    globals::highlightedCells.emplace();
}

void wdwEditor::btnJogar_Pressed()
{
    // The chosen level; without a choice the level in force.
    const QList<QTreeWidgetItem *> chosen = m_lbxLevels->selectedItems();
    if (!chosen.isEmpty()) {
        bool isNumber = false;
        // A numeric first column, trimmed of spaces, is the level number; otherwise the row's
        // place counts. A row named "12" gives 12, and a non-numeric name in the fifth row (index
        // 4) gives 5.
        const qint64 level = chosen.first()->text(0).trimmed().toLongLong(&isNumber);
        globals::gameLevel = isNumber ? level : m_lbxLevels->indexOfTopLevelItem(chosen.first()) + 1;
    }
    // close() runs closeEvent, so the editor is torn down before the play window appears.
    close();
    // Closing the only window posts Qt's automatic quit; the play window shown
    // within this handler calls it off.
    wdwGame::instance()->showGameWindow();
}

void wdwEditor::sdrTileSize_ValueChanged()
{
    globals::mazeEditorCellSize = m_sdrTileSize->value();
}

// ---- Resizing -------------------------------------------------------------------------

void wdwEditor::resizeEvent(QResizeEvent *event)
{
    DesignedWindow::resizeEvent(event);
    // Only the user's own resizes snap; the window system's answer to the
    // snapped size comes back as the same size and changes nothing.
    if (event->spontaneous() && isVisible() && size() != m_lastSnapped)
        platform::guarded([this] { Event_Resizing(); });
}

void wdwEditor::Event_Resizing()
{
    // Example: the designed 940 x 653 becomes 920 x 520. A size that already fits comes back
    // equal, and no resize is made.
    const QSize snapped = mazeeditor::snappedEditorSize(size());
    m_lastSnapped = snapped;
    if (snapped != size())
        resize(snapped);
}

// ---- Canvas widget --------------------------------------------------------------------

EditorCanvas::EditorCanvas(wdwEditor *editor, QWidget *parent) : QWidget(parent), m_editor(editor)
{
    // Qt does not clear the canvas before painting, so each paint has to cover every pixel or
    // older pixels remain.
    setAttribute(Qt::WA_OpaquePaintEvent, true);
    // Clicks on the canvas leave the keyboard focus where it was, for example in the level text.
    setFocusPolicy(Qt::NoFocus);
    // Pointer moves arrive with no button held too (the title and Shift-painting).
    setMouseTracking(true);
}

void EditorCanvas::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // The editor paints through a Surface that wraps this painter at the canvas's current size.
    QPainterSurface surface(painter, width(), height());
    platform::guarded([&] { m_editor->myCanvas_Paint(surface); });
}

void EditorCanvas::mousePressEvent(QMouseEvent *event)
{
    // Accepted so the press does not go on to the parent. The position is in canvas coordinates,
    // rounded to whole pixels.
    event->accept();
    const QPoint at = event->position().toPoint();
    platform::guarded([&] { m_editor->myCanvas_MouseDown(at.x(), at.y()); });
}

void EditorCanvas::mouseMoveEvent(QMouseEvent *event)
{
    event->accept();
    const QPoint at = event->position().toPoint();
    platform::guarded([&] { m_editor->myCanvas_MouseMove(at.x(), at.y()); });
}
