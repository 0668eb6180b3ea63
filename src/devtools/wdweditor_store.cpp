// Storing edited levels: "Save…" and "Save new level".

#include "devtools/wdweditor.h"

void wdwEditor::btnSave_Pressed()
{
}

void wdwEditor::btnSaveNewLevel_Pressed()
{
}
