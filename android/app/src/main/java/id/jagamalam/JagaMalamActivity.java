package id.jagamalam;

import org.libsdl.app.SDLActivity;

/**
 * SDL's activity with the game's library. SDL loads the libraries in this
 * order and then calls SDL_main in the last one (src/app/main.cpp). The game
 * itself keeps to landscape, pauses on the back button and saves on pause.
 */
public class JagaMalamActivity extends SDLActivity {
    @Override
    protected String[] getLibraries() {
        return new String[] {"c++_shared", "SDL2", "main"};
    }
}
