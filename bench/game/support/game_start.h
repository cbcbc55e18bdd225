#pragma once
// The game started as the app starts it (splash scene, services, profile) in a fresh data directory, so a
// benchmark measures the real game and not its fallbacks for a missing profile.
//
// The data directory is in memory (/dev/shm) where there is one: a disk's flush time depends on the disk and
// on what else the machine writes, not on the game. ZK_BENCH_DATA_DIR=folder puts it on a disk of your
// choice; ZK_BENCH_ONLINE=1 and ZK_BENCH_SIGNIN=1 add the network services and the signed-in cloud merges.
#include <cstdint>
#include <filesystem>
#include <vector>

#include "engine/core/world.h"
#include "game/startup/startup.h"

namespace zk::bench {

// A fresh data directory, removed with the object.
struct TempDataDir {
  std::filesystem::path path;
  TempDataDir();
  ~TempDataDir();
  TempDataDir(const TempDataDir&) = delete;
  TempDataDir& operator=(const TempDataDir&) = delete;
};

// The world is destroyed before the folder it writes into.
struct StartedGame {
  TempDataDir data;
  zk::World world;
  // The content is built into the game scene, which the splash scene loads after its first frames.
  StartedGame(std::vector<Startup::SceneContent> content, uint32_t seed);
};

}  // namespace zk::bench
