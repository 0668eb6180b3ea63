/*
 * Converts line ends between Qt's "\n" and other forms, with text() giving out the platform's and
 * setText() taking any. ext_setText silences the change signal around a set, and focus loss and
 * key presses are passed on.
 */
#include "devtools/trevio_desktoptextarea.h"

#include "platform/lineend.h"

#include <QKeyEvent>

trevio_desktopTextArea::trevio_desktopTextArea(QWidget *parent) : QTextEdit(parent)
{
    connect(this, &QTextEdit::textChanged, this, &trevio_desktopTextArea::Event_TextChanged);
}

QString trevio_desktopTextArea::text() const
{
    QString plain = toPlainText();
    // The text changes only where the platform line end differs: with "\r\n", the text "ab\ncd"
    // comes out as "ab\r\ncd".
    if (platform::lineEnd() != QLatin1String("\n"))
        plain.replace(QLatin1Char('\n'), platform::lineEnd());
    return plain;
}

void trevio_desktopTextArea::setText(const QString &text)
{
    QString plain = text;
    // Pairs go first, because replacing a lone "\r" before "\r\n" would turn each pair into two
    // line ends.
    plain.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    plain.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    setPlainText(plain);
}

void trevio_desktopTextArea::ext_setText(const QString &text)
{
    // setPlainText raises textChanged within the call, so the flag is set around it. Afterwards
    // the flag is false, even if it was true before.
    disableTextChanged = true;
    setText(text);
    disableTextChanged = false;
}

bool trevio_desktopTextArea::validador() const
{
    (void)text();
    return false;
}

QString trevio_desktopTextArea::limpaTexto() const
{
    (void)text();
    return QString();
}

void trevio_desktopTextArea::Event_TextChanged()
{
    if (!disableTextChanged)
        emit TextChanged(this);
}

void trevio_desktopTextArea::focusOutEvent(QFocusEvent *event)
{
    QTextEdit::focusOutEvent(event);
    emit FocusLost(this);
}

void trevio_desktopTextArea::keyPressEvent(QKeyEvent *event)
{
    if (Event_KeyDown(event->text())) {
        event->accept();
        return;
    }
    QTextEdit::keyPressEvent(event);
}
