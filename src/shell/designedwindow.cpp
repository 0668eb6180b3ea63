#include "shell/designedwindow.h"

#include "platform/developer.h"
#include "play/menubar.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLayout>
#include <QPalette>
#include <QScreen>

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

namespace {
Qt::WindowFlags frameFlags(bool document)
{
    if (!document)
        return Qt::Window | Qt::FramelessWindowHint;
    return Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint
        | Qt::WindowCloseButtonHint;
}
} // namespace

DesignedWindow::DesignedWindow(const QString &title, QSize designedSize, Frame frame)
    : QMainWindow(nullptr, frameFlags(frame == Frame::Document)), m_designed(designedSize)
{
    // Background colour: the platform's window colour shows (no colour of our own).
    setAttribute(Qt::WA_DeleteOnClose, true);
    setWindowTitle(title);
    if (frame == Frame::Player)
        MainMenuBar().attachTo(this);
    m_content = new DesignedContent(this);
    m_content->setObjectName(QStringLiteral("content"));
    setCentralWidget(m_content);
    if (frame == Frame::Document) {
        // The content area is the whole window and follows its size.
        setMinimumSize(64, 64);
        setMaximumSize(32000, 32000);
        resize(designedSize);
        return;
    }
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
    // A window of fixed size takes its size from its content; a resizable
    // one keeps the size it was given.
    if (layout()->sizeConstraint() == QLayout::SetFixedSize)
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

void setTextColour(QWidget *label, const QColor &colour)
{
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
}
