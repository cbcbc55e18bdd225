// Typed settings reads by key: a local-only key (goal <= 50 ns) and a remote-flagged key answered by the
// desktop SDK through the facade (goal <= 1 us); neither may touch the heap for a number.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include "bench/support/alloc_counter.h"
#include "bench/support/goals.h"
#include "game/publisher_sdk/firebase_remote_config_helper.h"
#include "game/publisher_sdk/kovix.h"
#include "game/settings/settings_asset_loader.h"
#include "game/settings/settings_const.h"
#include "platform/publisher_sdk/desktop_native_sdk.h"

namespace {

using RuntimeSettings::SettingsConst;

// The shipped assets, with the remote configuration pushed and one fetch of a file done.
struct Fixture {
  RuntimeSettings::SettingsAssets assets = RuntimeSettings::LoadSettingsAssets();
  Fixture() {
    auto dir = std::filesystem::temp_directory_path() / "zk-bench-settings";
    std::filesystem::create_directories(dir);
    // The temporary stream closes at the end of this statement, so the file is fully written
    // before the SDK is created and asked to fetch.
    std::ofstream(dir / zk::platform::DesktopNativeSdk::kRemoteConfigFile) << R"({"pickupSpawnDelay": 0.3})";
    zk::platform::DesktopNativeSdkOptions options;
    options.dataDir = dir;
    // Installed before the calls on Instance() below, so that the defaults and the fetch go to
    // this SDK and its temporary folder.
    KovixSDK::Kovix::UseNativeSdk(std::make_shared<zk::platform::DesktopNativeSdk>(options));
    KovixSDK::BoxedMap defaults;
    assets.game->PushLocalDefaults();
    assets.pickups->PushLocalDefaults();
    // Both assets add to one map, so the single SetDefaults call covers the keys of both.
    assets.game->PushRemoteDefaults(defaults);
    assets.pickups->PushRemoteDefaults(defaults);
    KovixSDK::Kovix::Instance()->GetFirebaseRemoteConfig().SetDefaults(defaults);
    KovixSDK::Kovix::Instance()->RequestFirebaseRemoteConfig(0);
    // A local-only key among the real ones.
    RuntimeSettings::LocalSettingsData local;
    local.Id = "benchLocalOnlyFloatKey";
    local.SettingType = RuntimeSettings::SettingType::Float;
    local.FloatValue = 2.5f;
    // Inserted after the defaults were pushed, so this key is in the local lookup but was never
    // among the remote defaults. Moving it earlier could turn the local-only benchmark into a
    // remote read.
    assets.game->LocalLookup.emplace(local.Id, local);
  }
  static Fixture& get() {
    // Built on the first call and then shared by the three benchmarks, so the loading, file write
    // and fetch happen once.
    static Fixture f;
    return f;
  }
};

void report(benchmark::State& state, long allocations, const char* goal) {
  // An average over the iterations: one allocation in 1,000 reads gives 0.001, which still exceeds
  // a goal of 0.
  state.counters["allocs/read"] = double(allocations) / double(state.iterations());
  state.SetLabel(goal);
}

void BM_LocalOnlyFloatRead(benchmark::State& state) {
  auto& game = *Fixture::get().assets.game;
  constexpr std::string_view key = "benchLocalOnlyFloatKey";
  // Read after the fixture is built, so that its setup allocations are not charged to the reads.
  const long before = zk::bench::allocations();
  for (auto _ : state) benchmark::DoNotOptimize(game.GetFloat(key));
  report(state, zk::bench::allocations() - before, "goal <= 50 ns, 0 allocs");
}
BENCHMARK(BM_LocalOnlyFloatRead);

void BM_RemoteFloatReadThroughDesktopSdk(benchmark::State& state) {
  auto& pickups = *Fixture::get().assets.pickups;
  // Proves that the file's 0.3 is what the reads return, since a local fallback would time a
  // different path. It also makes one read before counting starts, so first-read work stays out of
  // the figures.
  if (pickups.GetFloat(SettingsConst::PickupSpawnDelay) != 0.3f) state.SkipWithError("remote value not fetched");
  const long before = zk::bench::allocations();
  for (auto _ : state) benchmark::DoNotOptimize(pickups.GetFloat(SettingsConst::PickupSpawnDelay));
  report(state, zk::bench::allocations() - before, "goal <= 1 us, 0 allocs");
}
BENCHMARK(BM_RemoteFloatReadThroughDesktopSdk);

void BM_RemoteLongReadThroughDesktopSdk(benchmark::State& state) {
  auto& game = *Fixture::get().assets.game;
  const long before = zk::bench::allocations();
  // No read comes before the count here, so anything allocated by the first one is included in
  // allocs/read.
  for (auto _ : state) benchmark::DoNotOptimize(game.GetLong(SettingsConst::LevelProgressionInitialValue));
  report(state, zk::bench::allocations() - before, "goal <= 1 us, 0 allocs");
}
BENCHMARK(BM_RemoteLongReadThroughDesktopSdk);

// The array exists for its initialisers, which state the limits during static initialisation.
// Benchmark and counter names are repeated as plain text, so renaming a function or the counter in
// report() needs the same change here, and the compiler will not notice a mismatch.
const bool kGoals[] = {
    zk::bench::timeAtMost("BM_LocalOnlyFloatRead", "time_ns", 50),
    zk::bench::countAtMost("BM_LocalOnlyFloatRead", "allocs/read", 0),
    zk::bench::timeAtMost("BM_RemoteFloatReadThroughDesktopSdk", "time_ns", 1000.0),
    zk::bench::countAtMost("BM_RemoteFloatReadThroughDesktopSdk", "allocs/read", 0),
    zk::bench::timeAtMost("BM_RemoteLongReadThroughDesktopSdk", "time_ns", 1000.0),
    zk::bench::countAtMost("BM_RemoteLongReadThroughDesktopSdk", "allocs/read", 0),
};

}  // namespace

ZK_BENCH_MAIN()
