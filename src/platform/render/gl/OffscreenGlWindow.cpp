/*
 * Starts SDL video, a hidden window and a GL context in the constructor, and takes them down in
 * reverse order in the destructor. A step that fails is logged and leaves the later handles null,
 * which the destructor and SwapBuffers check for.
 */
#include "platform/render/gl/OffscreenGlWindow.h"

#include <SDL.h>

#include "platform/core/Log.h"

namespace jm::platform {

OffscreenGlWindow::OffscreenGlWindow(int width, int height) : w_(width), h_(height) {
  // SDL picks its video driver while the subsystem starts, so the hint has to come first.
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    Log::Error("Offscreen GL: SDL video did not start: {}", SDL_GetError());
    return;
  }
  // SDL reads these attributes when it creates the window and context, so they are set before
  // both.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  // SDL gets at least 1 x 1, while size() goes on reporting the width and height asked for, even
  // 0.
  window_ = SDL_CreateWindow("jagamalam", 0, 0, width > 0 ? width : 1, height > 0 ? height : 1,
                             SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
  if (window_) context_ = SDL_GL_CreateContext(window_);
  if (!context_) {
    Log::Error("Offscreen GL: no context: {}", SDL_GetError());
    return;
  }
  SDL_GL_MakeCurrent(window_, context_);
}

OffscreenGlWindow::~OffscreenGlWindow() {
  if (context_) SDL_GL_DeleteContext(context_);
  if (window_) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void OffscreenGlWindow::SwapBuffers() {
  if (window_ && context_) SDL_GL_SwapWindow(window_);
}

bool OffscreenGlWindow::OpenLink(const std::string& url) {
  Log::Warning("Offscreen window: not opening '{}'", url);
  return false;
}

}  // namespace jm::platform
