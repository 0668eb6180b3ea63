/*
 * Answers whether Shift or the command key is held, asking a probe a test installed or else Qt's
 * live keyboard query.
 */
#include "platform/modifierkeys.h"

#include <QGuiApplication>

namespace platform {

namespace {
std::function<bool()> g_shiftProbe;
std::function<bool()> g_commandProbe;

bool held(const std::function<bool()> &probe, Qt::KeyboardModifier modifier)
{
    // Any non-empty probe wins; setting an empty function empties the slot, so the keyboard is
    // asked again.
    if (probe)
        return probe();
    return QGuiApplication::queryKeyboardModifiers().testFlag(modifier);
}
} // namespace

bool shiftKeyHeld()
{
    return held(g_shiftProbe, Qt::ShiftModifier);
}

bool commandKeyHeld()
{
    return held(g_commandProbe, Qt::ControlModifier);
}

void setShiftKeyProbe(std::function<bool()> probe)
{
    g_shiftProbe = std::move(probe);
}

void setCommandKeyProbe(std::function<bool()> probe)
{
    g_commandProbe = std::move(probe);
}

} // namespace platform
