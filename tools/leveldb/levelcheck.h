#pragma once

// The house rules every shipped maze must follow, checked on its level text.
//
// A level text has one line per maze row: "#" is a wall, "." (or a space) an
// open cell, "M" the mouse's start and "C" the cat's start. An open cell on the
// outer border is a way through to the opposite border. Rows and columns in
// the messages count from 1, top left first.

#include <QString>
#include <QStringList>

namespace purrow {

struct LevelCheckOptions
{
    int columns = 0;            // required width; 0 accepts any odd width
    int rows = 0;               // required height; 0 accepts any
    int minStartDistance = 12;  // fewest steps between the mouse's and the cat's start
};

// Every rule the text breaks, one human-readable line each; empty when the
// level is fine. Lines may end in "\n" or "\r\n".
QStringList checkLevel(const QString &text, const LevelCheckOptions &options = {});

// The level text of a level source file: "\r\n" read as "\n" and the line ends
// after the last row dropped, so a source file may end with a newline.
QString levelTextFromSource(const QString &fileText);

} // namespace purrow
