// Storing edited levels: "Save…" and "Save new level".

#include "devtools/levelstore.h"
#include "devtools/trevio_desktoptextarea.h"
#include "devtools/wdweditor.h"
#include "storage/leveldb.h"

#include <QTreeWidget>

void wdwEditor::btnSave_Pressed()
{
    // The level is the chosen row's position + 1, whatever the row shows.
    const QList<QTreeWidgetItem *> chosen = m_lbxLevels->selectedItems();
    const int row = chosen.isEmpty() ? -1 : m_lbxLevels->indexOfTopLevelItem(chosen.first());
    const QString name = chosen.isEmpty() ? QString() : chosen.first()->text(0);
    if (levelstore::storeSelectedLevel(m_txtLevel->text(), row, name) == levelstore::Outcome::Stored)
        globals::refreshLevels(*m_lbxLevels);
}

void wdwEditor::btnSaveNewLevel_Pressed()
{
    // The number of the new level's file counts the rows listed before it.
    const int listed = m_lbxLevels->topLevelItemCount();
    if (levelstore::storeNewLevel(m_txtLevel->text(), listed) == levelstore::Outcome::Stored)
        globals::refreshLevels(*m_lbxLevels);
}
