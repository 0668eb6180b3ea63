#pragma once

// The multi-line text area of the maze editor's level text. Its one working
// feature is a switch that silences its change signal: text set through
// ext_setText (or while disableTextChanged is true) changes without a
// TextChanged. It passes the loss of focus on and lets every key through.
// The validation and mask settings are carried for the window's designer
// settings; nothing reads them.

#include <QColor>
#include <QString>
#include <QTextEdit>

class trevio_desktopTextArea : public QTextEdit {
    Q_OBJECT
public:
    explicit trevio_desktopTextArea(QWidget *parent = nullptr);

    // The text with the platform's line ends (Qt hands out "\n" everywhere).
    QString text() const;
    // Sets the text (any line ends); raises TextChanged unless silenced.
    void setText(const QString &text);

    // Sets the text without raising TextChanged; the switch is false after it.
    void ext_setText(const QString &text);

    // Validation stubs: false and the empty text, whatever the text holds.
    bool validador() const;
    QString limpaTexto() const;
    void applyColor() {}

    // Every key goes through.
    bool Event_KeyDown(const QString &key) { return false; }

    // Settings a window's designer may give.
    bool showMask = false;
    qint64 desktopTextAreaType = 0;
    bool required = false;
    bool isValid = false;
    bool showColor = false;
    qint64 tamanho = 0;
    QString mascara;
    QColor colorValid = QColor(0x0F, 0xA8, 0x0E);
    QColor colorInvalid = QColor(0xC1, 0x1F, 0x06);
    // While true, changes of the text raise no TextChanged.
    bool disableTextChanged = false;

signals:
    void FocusLost(trevio_desktopTextArea *control);
    void TextChanged(trevio_desktopTextArea *control);

protected:
    void focusOutEvent(QFocusEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void Event_TextChanged();
};
