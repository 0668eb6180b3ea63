#pragma once

class QTreeWidget;

// The level list of the About window and the maze editor: three columns of
// widths "25,*,80" (the middle one takes the rest), no header row, one row
// chosen at a time, a frame and no horizontal scroll bar.
void setUpLevelList(QTreeWidget *list);
