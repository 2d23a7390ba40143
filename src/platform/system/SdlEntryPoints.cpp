// SDL's functions as the desktop build calls them: each opens the library on
// its first call and forwards to its own function from then on. Without the
// library, starting a subsystem fails with the reason and the rest do nothing.
// The phone links SDL as usual (its activity loads it before the game).
#ifndef __ANDROID__
#include <SDL.h>

#include "platform/system/SystemLibrary.h"

JM_SYSTEM_LIBRARY(Sdl, "libSDL2-2.0.so.0", "The SDL2 library")

#define JM_SDL(ret, name, params, args, missing) JM_FORWARD(Sdl, ret, name, params, args, missing)
#define JM_SDL_VOID(name, params, args) JM_FORWARD_VOID(Sdl, name, params, args)

JM_SDL(int, SDL_InitSubSystem, (Uint32 flags), (flags), -1)
JM_SDL_VOID(SDL_QuitSubSystem, (Uint32 flags), (flags))
JM_SDL(const char*, SDL_GetError, (void), (), Sdl().failure().c_str())
JM_SDL(SDL_bool, SDL_SetHint, (const char* name, const char* value), (name, value), SDL_FALSE)
JM_SDL(SDL_bool, SDL_SetHintWithPriority, (const char* name, const char* value, SDL_HintPriority priority),
       (name, value, priority), SDL_FALSE)
JM_SDL(SDL_bool, SDL_ResetHint, (const char* name), (name), SDL_FALSE)

JM_SDL(SDL_Window*, SDL_CreateWindow, (const char* title, int x, int y, int w, int h, Uint32 flags),
       (title, x, y, w, h, flags), nullptr)
JM_SDL_VOID(SDL_DestroyWindow, (SDL_Window * window), (window))
JM_SDL_VOID(SDL_SetWindowTitle, (SDL_Window * window, const char* title), (window, title))
JM_SDL_VOID(SDL_SetWindowSize, (SDL_Window * window, int w, int h), (window, w, h))
JM_SDL(int, SDL_SetWindowFullscreen, (SDL_Window * window, Uint32 flags), (window, flags), -1)
JM_SDL(int, SDL_GetWindowDisplayIndex, (SDL_Window * window), (window), -1)
JM_SDL(int, SDL_GetDisplayUsableBounds, (int displayIndex, SDL_Rect* rect), (displayIndex, rect), -1)
JM_SDL(int, SDL_GetCurrentDisplayMode, (int displayIndex, SDL_DisplayMode* mode), (displayIndex, mode), -1)
JM_SDL(int, SDL_SetRelativeMouseMode, (SDL_bool enabled), (enabled), -1)

JM_SDL(int, SDL_GL_SetAttribute, (SDL_GLattr attr, int value), (attr, value), -1)
JM_SDL_VOID(SDL_GL_ResetAttributes, (void), ())
JM_SDL(SDL_GLContext, SDL_GL_CreateContext, (SDL_Window * window), (window), nullptr)
JM_SDL_VOID(SDL_GL_DeleteContext, (SDL_GLContext context), (context))
JM_SDL(int, SDL_GL_MakeCurrent, (SDL_Window * window, SDL_GLContext context), (window, context), -1)
JM_SDL(void*, SDL_GL_GetProcAddress, (const char* proc), (proc), nullptr)
JM_SDL(int, SDL_GL_SetSwapInterval, (int interval), (interval), -1)
JM_SDL_VOID(SDL_GL_SwapWindow, (SDL_Window * window), (window))
JM_SDL_VOID(SDL_GL_GetDrawableSize, (SDL_Window * window, int* w, int* h), (window, w, h))

JM_SDL(int, SDL_PollEvent, (SDL_Event * event), (event), 0)
JM_SDL(int, SDL_PushEvent, (SDL_Event * event), (event), -1)

JM_SDL(SDL_RWops*, SDL_RWFromFile, (const char* file, const char* mode), (file, mode), nullptr)
JM_SDL(Sint64, SDL_RWsize, (SDL_RWops * context), (context), -1)
JM_SDL(size_t, SDL_RWread, (SDL_RWops * context, void* ptr, size_t size, size_t maxnum), (context, ptr, size, maxnum),
       0)
JM_SDL(int, SDL_RWclose, (SDL_RWops * context), (context), -1)
#endif
