/*
 * Hands the address to SDL and logs the reason when SDL reports a failure.
 */
#include "engine/backend_sdl/sdl_open_url.h"

#include <SDL.h>

#include "engine/core/log.h"

namespace zk::sdl {

bool openUrl(const std::string& url) {
  if (SDL_OpenURL(url.c_str()) == 0) return true;
  log::get("url")->warn("SDL could not open the address: {}", SDL_GetError());
  return false;
}

}  // namespace zk::sdl
