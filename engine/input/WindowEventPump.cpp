/*
 * Drains SDL's event queue once per call and routes each event to the first taker: the input
 * mapping, then the quit and app-lifecycle checks, then the handler for this window's own events.
 * Size changes go back through SyncSizes, so input scaling and Screen are updated from the same
 * reading.
 */
#include "engine/input/WindowEventPump.h"

#include <SDL2/SDL.h>

#include "engine/core/Application.h"

namespace loam {

WindowEventPump::WindowEventPump(uint32_t windowId) : windowId_(windowId) {}

void WindowEventPump::SyncSizes() {
    SDL_Window* window = SDL_GetWindowFromID(windowId_);
    // With no window behind the id, the sizes set earlier stay in force.
    if (!window) return;
    int w = 0, h = 0, pw = 0, ph = 0;
    SDL_GetWindowSize(window, &w, &h);
    SDL_GL_GetDrawableSize(window, &pw, &ph);
    input_.SetSizes(w, h, pw, ph);
    Screen::SetSize(pw, ph);
}

bool WindowEventPump::Pump() {
    bool open = true;
    SDL_Event e;
    while (open && SDL_PollEvent(&e)) {
        if (input_.Feed(e)) continue;
        // Returns at once; events still queued behind the quit are not read by this call.
        if (e.type == SDL_QUIT) return false;
        // A phone puts the program in the background (another app, the home button, the screen
        // going off) and may end it there without a word: lose focus first, which saves.
        if (e.type == SDL_APP_WILLENTERBACKGROUND || e.type == SDL_APP_TERMINATING) {
            Application::NotifyFocus(false);
            continue;
        }
        if (e.type == SDL_APP_DIDENTERFOREGROUND) {
            Application::NotifyFocus(true);
            continue;
        }
        if (e.type == SDL_WINDOWEVENT && e.window.windowID == windowId_)
            HandleWindowEvent(e.window.event, open);
    }
    return open;
}

void WindowEventPump::HandleWindowEvent(uint8_t event, bool& open) {
    switch (event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            Application::NotifyFocus(true);
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            Application::NotifyFocus(false);
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED: {
            // Sizes are synced before onResized runs, so the callback already sees the new Screen
            // and pointer mapping.
            SyncSizes();
            int pw = 0, ph = 0;
            if (SDL_Window* window = SDL_GetWindowFromID(windowId_)) SDL_GL_GetDrawableSize(window, &pw, &ph);
            if (onResized) onResized(pw, ph);
            break;
        }
        case SDL_WINDOWEVENT_CLOSE:
            // Clearing the flag ends Pump's loop before it polls again.
            open = false;
            break;
        default:
            break;
    }
}

}  // namespace loam
