#pragma once

// The accessor of a window the game keeps at most one of: it hands out the
// open window, builds a new one when none is open, and forgets a window that
// is closing (from then on it builds a new one).

#include <QPointer>

template <class Window>
class WindowAccessor {
public:
    // The open window, or nullptr.
    Window *openWindow() const { return m_window; }

    // The open window, or the one `build` returns, which becomes the open one
    // (a window that fails while it is built is not kept); `opened` then runs
    // on the new window (showing it, say).
    template <class Build>
    Window *instance(Build build, void (*opened)(Window *) = nullptr)
    {
        if (m_window)
            return m_window;
        Window *window = build();
        m_window = window;
        if (opened)
            opened(window);
        return window;
    }

    // The window is closing or gone; another one stays the open one.
    void forget(const Window *window)
    {
        if (m_window == window)
            m_window = nullptr;
    }

private:
    QPointer<Window> m_window;
};
