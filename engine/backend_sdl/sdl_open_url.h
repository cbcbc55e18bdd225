#pragma once
// The system browser through SDL (SDL_OpenURL). Callers filter the address first.
#include <string>

namespace zk::sdl {

bool openUrl(const std::string& url);

}  // namespace zk::sdl
