package com.loamgame.loam;

import org.libsdl.app.SDLActivity;

/**
 * The game's one activity: SDL's, with the game's native library. SDL turns the activity's
 * pause and resume into focus events (the game saves when it loses focus) and its end into
 * SDL_APP_TERMINATING.
 */
public class LoamActivity extends SDLActivity {
    @Override
    protected String[] getLibraries() {
        return new String[] {"SDL2", "loam"};
    }
}
