/*
 * Makes a throwaway data folder and starts a game inside it. The folder exists before the world is
 * constructed with its path, and the sign-in preference and clock are set before Startup::Start
 * runs.
 */
#include "bench/game/support/game_start.h"

#include <stdlib.h>

#include <cstdlib>
#include <string>

#include "game/profile/auto_login.h"
#include "game/run/custom_time.h"

namespace zk::bench {

TempDataDir::TempDataDir() {
  std::error_code ec;
  std::filesystem::path parent = std::filesystem::is_directory("/dev/shm", ec) ? "/dev/shm" : "";
  // A non-empty variable overrides /dev/shm; the system's temporary folder is the last resort.
  if (const char* dir = std::getenv("ZK_BENCH_DATA_DIR"); dir && *dir) parent = dir;
  if (parent.empty()) parent = std::filesystem::temp_directory_path();
  std::string pattern = (parent / "zk-bench-XXXXXX").string();
  // mkdtemp fills in the X's in place. On failure path stays empty, and the destructor then
  // removes nothing.
  if (::mkdtemp(pattern.data())) path = pattern;
}

TempDataDir::~TempDataDir() {
  std::error_code ec;
  if (!path.empty()) std::filesystem::remove_all(path, ec);
}

StartedGame::StartedGame(std::vector<Startup::SceneContent> content, uint32_t seed)
    : world(zk::WorldOptions{data.path, seed}) {
  // Offline and not signed in, unless asked: the figures are then the game's own, not the network's.
  if (std::getenv("ZK_BENCH_SIGNIN") == nullptr)
    world.preferences().setInt(std::string(PlayerControl::AutoLogin::AutoLoginConst), 0);
  TimeManagement::CustomTime::Init();
  Startup::StartupOptions startup;
  startup.offline = std::getenv("ZK_BENCH_ONLINE") == nullptr;
  startup.gameSceneContent = std::move(content);
  Startup::Start(world, startup);
}

}  // namespace zk::bench
