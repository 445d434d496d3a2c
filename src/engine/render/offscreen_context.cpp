#include "engine/render/offscreen_context.h"

#include <SDL.h>
#include <dlfcn.h>
#include <link.h>

#include <string_view>

namespace engine {

namespace {

// The GL driver keeps its state in its own globals; were it unloaded at exit, that state would read as leaked to
// a leak checker. Pinning the driver's libraries keeps them loaded to the end of the process.
void PinGraphicsLibraries() {
  dl_iterate_phdr(
      [](dl_phdr_info* info, size_t, void*) {
        const std::string_view name = info->dlpi_name ? info->dlpi_name : "";
        for (std::string_view part : {"dri", "gallium", "LLVM", "EGL", "GLES", "glapi"})
          if (name.find(part) != std::string_view::npos) {
            dlopen(info->dlpi_name, RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
            break;
          }
        return 0;
      },
      nullptr);
}

}  // namespace

std::unique_ptr<OffscreenContext> OffscreenContext::Create(ivec2 size, std::string& error, int samples) {
  // An explicit SDL_VIDEODRIVER still wins over this default.
  SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_DEFAULT);
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = SDL_GetError();
    return nullptr;
  }
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 0 ? 1 : 0);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples);
  auto made = std::make_unique<OffscreenContext>();
  made->window_ = SDL_CreateWindow("offscreen", 0, 0, size.x, size.y, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
  if (made->window_) made->context_ = SDL_GL_CreateContext(static_cast<SDL_Window*>(made->window_));
  if (!made->context_) {
    error = SDL_GetError();
    return nullptr;
  }
  SDL_GL_SetSwapInterval(0);
  PinGraphicsLibraries();
  return made;
}

OffscreenContext::~OffscreenContext() {
  if (context_) SDL_GL_DeleteContext(context_);
  if (window_) SDL_DestroyWindow(static_cast<SDL_Window*>(window_));
  // The video subsystem stays up: quitting it unloads the GL driver, whose own allocations then read as leaks
  // to the leak checker, and the next context would load it all again.
}

}  // namespace engine
