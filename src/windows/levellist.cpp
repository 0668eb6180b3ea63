/*
 * Sets a QTreeWidget up as a three-column, headerless, single-selection level list.
 */
#include "windows/levellist.h"

#include <QHeaderView>
#include <QTreeWidget>

void setUpLevelList(QTreeWidget *list)
{
    list->setColumnCount(3);
    list->setHeaderHidden(true);
    list->setRootIsDecorated(false);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setFrameShape(QFrame::StyledPanel);
    QHeaderView *header = list->header();
    // With last-section stretch off, column 1 alone takes the width left over, and column 2 keeps
    // its fixed 80 pixels.
    header->setStretchLastSection(false);
    header->setMinimumSectionSize(1);
    header->setSectionResizeMode(0, QHeaderView::Fixed);
    header->setSectionResizeMode(1, QHeaderView::Stretch);
    header->setSectionResizeMode(2, QHeaderView::Fixed);
    header->resizeSection(0, 25);
    header->resizeSection(2, 80);
}
