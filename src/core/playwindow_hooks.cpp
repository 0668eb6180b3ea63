/*
 * Keeps the installed play-window and end-of-game hooks in two file-local pointers. Each accessor
 * returns whatever its setter last stored, and nullptr until then.
 */
#include "core/playwindow_hooks.h"

namespace {
PlayWindowHooks *g_playWindowHooks = nullptr;
EndOfGameWindowHooks *g_endOfGameWindowHooks = nullptr;
} // namespace

PlayWindowHooks *playWindowHooks()
{
    return g_playWindowHooks;
}

void setPlayWindowHooks(PlayWindowHooks *hooks)
{
    g_playWindowHooks = hooks;
}

EndOfGameWindowHooks *endOfGameWindowHooks()
{
    return g_endOfGameWindowHooks;
}

void setEndOfGameWindowHooks(EndOfGameWindowHooks *hooks)
{
    g_endOfGameWindowHooks = hooks;
}
