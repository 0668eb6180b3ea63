#pragma once

// The About window's own controls: a label that is a web link, and a picture
// viewer. Each handles its platform control's events itself and then raises an
// event of the same name (a signal) that the window holding it connects to.

#include <QColor>
#include <QImage>
#include <QLabel>
#include <QString>

// A label that opens a web address when pressed. Its colour, underline and
// pointing-finger cursor are applied once, when it opens; the address is read
// anew at every press.
class trevio_desktopLabel : public QLabel {
    Q_OBJECT
public:
    explicit trevio_desktopLabel(QWidget *parent = nullptr);

    QString url;                          // opened in the default browser on a press
    QColor txtColor = QColor(0, 0, 0);    // text colour applied at opening
    bool showUnderline = false;           // underline applied at opening

    // The label's opening: colour, underline and cursor, then its own Opening
    // (the holding window's handler runs last and may change them). Runs once;
    // the first show runs it when the window has not.
    void Event_Opening();
    bool hasOpened() const { return m_opened; }

    // The label's press: opens the address (whatever the outcome), raises
    // MouseDown and does not claim the press (false).
    bool Event_MouseDown(int x, int y);

    // The label's text colour as shown.
    QColor textColor() const;
    void setTextColor(const QColor &color);

signals:
    void MouseDown(trevio_desktopLabel *label);
    void Opening(trevio_desktopLabel *label);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    bool m_opened = false;
};

// A picture viewer. The picture is shown at its own size in the middle of the
// viewer (cut to the viewer's area when larger).
class trevio_desktopImageViewer : public QLabel {
    Q_OBJECT
public:
    explicit trevio_desktopImageViewer(QWidget *parent = nullptr);

    bool autoFit = false;  // kept only; the picture is shown the same either way

    void setImage(const QImage &image);
    QImage image() const { return m_image; }

    // The viewer's opening: nothing (its own Opening is never raised).
    void Event_Opening() {}

signals:
    void Opening(trevio_desktopImageViewer *viewer);

private:
    QImage m_image;
};
