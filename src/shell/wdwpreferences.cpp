#include "shell/wdwpreferences.h"

#include "core/globals.h"
#include "core/texts.h"
#include "platform/developer.h"
#include "platform/guard.h"
#include "platform/services.h"
#include "play/menubar.h"
#include "play/preferences_apply.h"
#include "storage/database.h"
#include "storage/preferences.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScreen>

// ---- Designed windows ---------------------------------------------------------

namespace {
std::optional<bool> g_developerOverride;
} // namespace

// The content area: tells its window when its size changed.
class DesignedContent final : public QWidget {
public:
    explicit DesignedContent(DesignedWindow *window) : QWidget(window), m_window(window) {}

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        QWidget::resizeEvent(event);
        m_window->layoutControls();
    }

private:
    DesignedWindow *m_window;
};

DesignedWindow::DesignedWindow(const QString &title, QSize designedSize)
    : QMainWindow(nullptr, Qt::Window | Qt::FramelessWindowHint), m_designed(designedSize)
{
    // Background colour: the platform's window colour shows (no colour of our own).
    setAttribute(Qt::WA_DeleteOnClose, true);
    setWindowTitle(title);
    MainMenuBar().attachTo(this);
    m_content = new DesignedContent(this);
    m_content->setObjectName(QStringLiteral("content"));
    setCentralWidget(m_content);
    // Not resizable: the window is always its menu bar over its content area.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    m_content->setFixedSize(designedSize);
}

DesignedWindow::~DesignedWindow() = default;

QSize DesignedWindow::contentSize() const
{
    return m_content->size();
}

bool DesignedWindow::developerTools()
{
    return g_developerOverride.value_or(developerBuild);
}

void DesignedWindow::overrideDeveloperTools(std::optional<bool> value)
{
    g_developerOverride = value;
}

void DesignedWindow::placeWidget(QWidget *control, const QRect &designed, Locks locks)
{
    control->setParent(m_content);
    control->setGeometry(designed);
    m_placed.push_back({control, designed, locks});
    layoutControls();
}

void DesignedWindow::resizeContent(QSize size)
{
    m_content->setFixedSize(size);
    // A window that is not shown yet gets no resize event; lay out now.
    layoutControls();
    adjustSize();
}

void DesignedWindow::shortenAsItOpens()
{
    resizeContent(QSize(contentSize().width(), contentSize().height() - 38));
}

void DesignedWindow::centreOnScreen()
{
    QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    adjustSize();
    QRect frame(QPoint(0, 0), size());
    frame.moveCenter(screen->availableGeometry().center());
    move(frame.topLeft());
}

void DesignedWindow::layoutControls()
{
    const int dw = m_content->width() - m_designed.width();
    const int dh = m_content->height() - m_designed.height();
    for (const Placed &placed : m_placed) {
        if (!placed.control)
            continue;
        // Locked to both edges of a direction: stretch with the window; to the
        // far edge only: move with it. A control that is not stretched keeps
        // its own size (a segmented control fits itself to its segments).
        QRect r(placed.designed.topLeft(), placed.control->size());
        if (placed.locks.testFlag(LockRight)) {
            if (placed.locks.testFlag(LockLeft))
                r.setWidth(placed.designed.width() + dw);
            else
                r.translate(dw, 0);
        }
        if (placed.locks.testFlag(LockBottom)) {
            if (placed.locks.testFlag(LockTop))
                r.setHeight(placed.designed.height() + dh);
            else
                r.translate(0, dh);
        }
        placed.control->setGeometry(r);
    }
}

void DesignedWindow::keyPressEvent(QKeyEvent *event)
{
    QAbstractButton *button = nullptr;
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        button = m_defaultButton;
    else if (event->key() == Qt::Key_Escape)
        button = m_cancelButton;
    // A button the window hides does not answer; one in a window that is not
    // on screen yet still does.
    if (button && button->isEnabled() && button->isVisibleTo(this)) {
        event->accept();
        button->click();
        return;
    }
    QMainWindow::keyPressEvent(event);
}

void DesignedWindow::closeEvent(QCloseEvent *event)
{
    // The accessor hands out a new window from now on; this one is deleted
    // once the handler that closed it has returned.
    forgetInstance();
    QMainWindow::closeEvent(event);
}

// ---- Segmented control ----------------------------------------------------------

namespace {
constexpr int kCaptionPadding = 24;
constexpr int kSegmentHeight = 24;
} // namespace

SegmentedControl::SegmentedControl(SelectionMode mode, QWidget *parent) : QWidget(parent), m_mode(mode)
{
    // Not a tab stop: the segments are chosen with the mouse.
    setFocusPolicy(Qt::NoFocus);
}

void SegmentedControl::addSegment(const QString &caption, int width, bool selected)
{
    m_segments.push_back({caption, std::max(width, 0), false});
    if (selected)
        setSelected(segmentCount() - 1, true);
    updateGeometry();
    update();
}

QString SegmentedControl::caption(int index) const
{
    return valid(index) ? m_segments[std::size_t(index)].caption : QString();
}

void SegmentedControl::setCaption(int index, const QString &caption)
{
    if (!valid(index))
        return;
    m_segments[std::size_t(index)].caption = caption;
    updateGeometry();
    update();
}

int SegmentedControl::segmentWidth(int index) const
{
    return valid(index) ? m_segments[std::size_t(index)].width : 0;
}

void SegmentedControl::setSegmentWidth(int index, int width)
{
    if (!valid(index))
        return;
    m_segments[std::size_t(index)].width = std::max(width, 0);
    update();
}

int SegmentedControl::effectiveWidth(int index) const
{
    if (!valid(index))
        return 0;
    const Segment &segment = m_segments[std::size_t(index)];
    if (segment.width > 0)
        return segment.width;
    return fontMetrics().horizontalAdvance(segment.caption) + kCaptionPadding;
}

bool SegmentedControl::isSelected(int index) const
{
    return valid(index) && m_segments[std::size_t(index)].selected;
}

void SegmentedControl::setSelected(int index, bool selected)
{
    if (!valid(index))
        return;
    if (m_mode == SelectionMode::One) {
        // Exactly one: the only way to deselect a segment is to select another.
        if (!selected)
            return;
        for (Segment &segment : m_segments)
            segment.selected = false;
    } else if (m_mode == SelectionMode::AtMostOne && selected) {
        for (Segment &segment : m_segments)
            segment.selected = false;
    }
    m_segments[std::size_t(index)].selected = selected;
    update();
}

int SegmentedControl::selectedSegmentIndex() const
{
    for (int i = 0; i < segmentCount(); ++i)
        if (m_segments[std::size_t(i)].selected)
            return i;
    return -1;
}

void SegmentedControl::setSelectedSegmentIndex(int index)
{
    if (!valid(index))
        return;
    for (Segment &segment : m_segments)
        segment.selected = false;
    m_segments[std::size_t(index)].selected = true;
    update();
}

void SegmentedControl::sizeToFit()
{
    int total = 0;
    for (int i = 0; i < segmentCount(); ++i)
        total += effectiveWidth(i);
    resize(total, height() > 0 ? height() : kSegmentHeight);
}

int SegmentedControl::segmentAt(const QPoint &point) const
{
    if (point.y() < 0 || point.y() >= height())
        return -1;
    int left = 0;
    for (int i = 0; i < segmentCount(); ++i) {
        const int w = effectiveWidth(i);
        if (point.x() >= left && point.x() < left + w)
            return i;
        left += w;
    }
    return -1;
}

QSize SegmentedControl::sizeHint() const
{
    int total = 0;
    for (int i = 0; i < segmentCount(); ++i)
        total += effectiveWidth(i);
    return QSize(total, kSegmentHeight);
}

void SegmentedControl::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing, true);
    const QPalette pal = palette();
    const QColor border = pal.color(QPalette::Mid);
    int total = 0;
    for (int i = 0; i < segmentCount(); ++i)
        total += effectiveWidth(i);
    total = std::min(total, width());
    const QRectF outline(0.5, 0.5, total - 1.0, height() - 1.0);
    QPainterPath shape;
    shape.addRoundedRect(outline, 5, 5);
    p.fillPath(shape, pal.color(QPalette::Button));

    int left = 0;
    p.save();
    p.setClipPath(shape);
    for (int i = 0; i < segmentCount(); ++i) {
        const int w = effectiveWidth(i);
        const QRect cell(left, 0, w, height());
        const bool on = isSelected(i);
        if (on)
            p.fillRect(cell, pal.color(QPalette::Highlight));
        p.setPen(on ? pal.color(QPalette::HighlightedText) : pal.color(QPalette::ButtonText));
        p.drawText(cell, Qt::AlignCenter, m_segments[std::size_t(i)].caption);
        if (i > 0) {
            p.setPen(border);
            p.drawLine(QPointF(left + 0.5, 0), QPointF(left + 0.5, height()));
        }
        left += w;
    }
    p.restore();
    p.setPen(border);
    p.setBrush(Qt::NoBrush);
    p.drawPath(shape);
}

void SegmentedControl::mousePressEvent(QMouseEvent *event)
{
    const int index = segmentAt(event->position().toPoint());
    if (index < 0 || event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    event->accept();
    if (m_mode == SelectionMode::One)
        setSelectedSegmentIndex(index);
    else
        setSelected(index, !isSelected(index));
    emit Pressed(index);
}

// ---- Preferences window ----------------------------------------------------------

namespace {

QPointer<wdwPreferences> g_preferences;

PreferencesModule::Prefs &store()
{
    if (!PreferencesModule::Preferences)
        throw NilObjectError(QStringLiteral("The preferences store does not exist."));
    return *PreferencesModule::Preferences;
}

QLabel *plainLabel(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, QColor(0x00, 0x00, 0x00));
    label->setPalette(palette);
    label->setTextInteractionFlags(Qt::NoTextInteraction);
    label->setWordWrap(false);
    return label;
}

} // namespace

const QStringList &wdwPreferences::appearanceValues()
{
    static const QStringList values{QStringLiteral("original"), QStringLiteral("modern"),
                                    QStringLiteral("custom")};
    return values;
}

const QList<qint64> &wdwPreferences::tileSizeValues()
{
    static const QList<qint64> values{16, 24, 32};
    return values;
}

const QStringList &wdwPreferences::difficultyValues()
{
    static const QStringList values{QStringLiteral("easy"), QStringLiteral("medium"),
                                    QStringLiteral("hard"), QStringLiteral("insane")};
    return values;
}

wdwPreferences *wdwPreferences::instance()
{
    if (g_preferences)
        return g_preferences;
    auto *window = new wdwPreferences();
    g_preferences = window;
    return window;
}

wdwPreferences *wdwPreferences::openWindow()
{
    return g_preferences;
}

wdwPreferences::wdwPreferences() : DesignedWindow(QStringLiteral("Preferences"), QSize(600, 400))
{
    // A window that cannot read the stored choices is not built at all.
    try {
        CreateControls();
        sBtnAppearance_Opening(m_sBtnAppearance);
        Event_Opening();
    } catch (...) {
        forgetInstance();
        throw;
    }
    centreOnScreen();
}

wdwPreferences::~wdwPreferences()
{
    forgetInstance();
}

void wdwPreferences::forgetInstance()
{
    if (g_preferences == this)
        g_preferences = nullptr;
}

void wdwPreferences::CreateControls()
{
    const Locks leftTop = LockLeft | LockTop;
    const Locks rightBottom = LockRight | LockBottom;
    const Locks topRight = LockTop | LockRight;

    m_Label1 = place(plainLabel(globals::kAppearance(QString()), content()), QRect(20, 20, 103, 20), leftTop);
    m_Label3 = place(plainLabel(globals::kDifficulty(QString()), content()), QRect(20, 92, 103, 20), leftTop);
    m_btnSave = place(new QPushButton(globals::kSave(QString()), content()), QRect(500, 360, 80, 20), rightBottom);
    m_btnCancel = place(new QPushButton(globals::kCancel(QString()), content()), QRect(398, 360, 90, 20), rightBottom);

    m_sBtnAppearance = place(new SegmentedControl(SegmentedControl::SelectionMode::One, content()),
                             QRect(135, 20, 445, 24), topRight);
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
    control->addSegment(QStringLiteral("Custom"));
    ResizeSegment(control);
}

void wdwPreferences::ResizeSegment(SegmentedControl *control)
{
    if (control->segmentCount() == 0)
        return;
    const int width = (contentSize().width() - 2 * control->x()) / control->segmentCount();
    for (int i = 0; i < control->segmentCount(); ++i)
        control->setSegmentWidth(i, width);
    control->sizeToFit();
}

void wdwPreferences::Event_Opening()
{
    shortenAsItOpens();

    PreferencesModule::Prefs &prefs = store();
    const int appearance =
        int(appearanceValues().indexOf(prefs.Get(QStringLiteral("appearance")).toString()));
    if (appearance >= 0)
        m_sBtnAppearance->setSelectedSegmentIndex(appearance);

    // Any other size (20, say) leaves the first segment selected.
    bool isNumber = false;
    const qint64 tileSize = prefs.Get(QStringLiteral("tileSize")).toLongLong(&isNumber);
    const int tile = isNumber ? int(tileSizeValues().indexOf(tileSize)) : -1;
    if (tile >= 0)
        m_sBtnTileSize->setSelectedSegmentIndex(tile);

    const int difficulty =
        int(difficultyValues().indexOf(prefs.Get(QStringLiteral("difficulty")).toString()));
    if (difficulty >= 0)
        m_sBtnDifficulty->setSelectedSegmentIndex(difficulty);

    // The players row stays at "Single Player".

    // During a game: the cells of the mouse, the cat and the snacks, tied to
    // the board they were taken on.
    if (globals::wdwGameIsOpen)
        globals::recordGameSnapshot();
}

void wdwPreferences::btnSave_Pressed()
{
    PreferencesModule::Prefs &prefs = store();
    const int appearance = m_sBtnAppearance->selectedSegmentIndex();
    if (appearance >= 0 && appearance < appearanceValues().size())
        prefs.Set(QStringLiteral("appearance"), appearanceValues().at(appearance));
    const int tile = m_sBtnTileSize->selectedSegmentIndex();
    if (tile >= 0 && tile < tileSizeValues().size())
        prefs.Set(QStringLiteral("tileSize"), tileSizeValues().at(tile));
    const int difficulty = m_sBtnDifficulty->selectedSegmentIndex();
    if (difficulty >= 0 && difficulty < difficultyValues().size())
        prefs.Set(QStringLiteral("difficulty"), difficultyValues().at(difficulty));

    if (!prefs.Save())
        platform::messages().show(QStringLiteral("Could not save preferences."));

    const int players = m_sBtnPlayers->selectedSegmentIndex();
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
    close();
}
