#include "platform/modifierkeys.h"

#include <QGuiApplication>

namespace platform {

namespace {
std::function<bool()> g_shiftProbe;
}

bool shiftKeyHeld()
{
    if (g_shiftProbe)
        return g_shiftProbe();
    return QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ShiftModifier);
}

void setShiftKeyProbe(std::function<bool()> probe)
{
    g_shiftProbe = std::move(probe);
}

} // namespace platform
