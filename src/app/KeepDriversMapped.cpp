// Linked into every program of the sanitizer build only. Mesa unloads its GL
// driver at exit; the leak checker then cannot name the driver's frames and
// reports its allocations as leaks. Keeping every library mapped avoids that.
extern "C" int dlclose(void*) { return 0; }
