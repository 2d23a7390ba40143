#include <string>
#include <vector>

#include "app/App.h"

#if defined(__ANDROID__)
// The phone: SDL's activity calls SDL_main in libmain.so on its own thread.
// argv[0] is SDL's placeholder; the activity passes no arguments of the game's.
extern "C" __attribute__((visibility("default"))) int SDL_main(int argc, char** argv) {
  return jm::RunApp(std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc));
}
#else
int main(int argc, char** argv) { return jm::RunApp(std::vector<std::string>(argv + 1, argv + argc)); }
#endif
