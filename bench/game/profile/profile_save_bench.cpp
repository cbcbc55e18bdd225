// The profile's save: serialising and parsing a full record in memory (the part the game pays every pause),
// and the whole atomic save with its flush to disk beside it.
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <filesystem>

#include "bench/support/goals.h"
#include "game/profile/profile_data_serializer.h"
#include "game/profile/save_file.h"

namespace {

using PlayerControl::PlayerProfileData;
using PlayerControl::ProfileDataSerializer;

// Every member set, with the values of the reference file written by .NET's serialiser (5,075 bytes).
void fill(PlayerProfileData& p) {
  // Comes first because the sync property lookups at the end dereference their results at once, so
  // the properties must exist by then.
  p.InitSyncProperties();
  p.SoundMute = true;
  p.CharacterTabHasAlreadyPressed = true;
  p.SetHighScore(1234);
  p.SetCurrentLevel(3);
  p.SetCurrentSkin("skin_duck");
  p.SetCurrentCharacter("girl");
  p.SetHardCurrency(25);
  // More than 32 bits can hold, so the record carries a true 64-bit amount.
  p.SetSoftCurrency(98765432109);
  p.SetLaunchCount(42);
  p.UnlockedSkins.addRange({"skin_default", "skin_duck", "skin_shark"});
  p.UpgradeLookup().add("boost", 2);
  p.UpgradeLookup().add("speed", 5);
  p.UpgradeLookup().add("acceleration", 1);
  // A level of zero is still an entry of its own, so the lookup is saved with four upgrades, not
  // three.
  p.UpgradeLookup().add("offlineEarning", 0);
  p.IdBuffer().add("skin_duck");
  p.IdBuffer().add("skin_shark");
  p.GetLongSyncProp("perfectLaunches")->Value = 17;
  p.GetLongSyncProp("totalSoftCurrencyChanged")->Value = 98765432109;
  p.GetBoolSyncProp("tutorialCompleted")->Value = true;
}

void BM_SerialiseAndParseFullProfile(benchmark::State& state) {
  PlayerProfileData p;
  // Filled once outside the loop, so only the trip from record to bytes and back is timed.
  fill(p);
  std::size_t size = 0;
  for (auto _ : state) {
    auto bytes = ProfileDataSerializer::Serialize(p);
    auto back = ProfileDataSerializer::Deserialize(*bytes);
    benchmark::DoNotOptimize(back);
    size = bytes->size();
  }
  state.counters["bytes"] = double(size);
  state.SetLabel("goal <= 1 ms; bytes: goal <= 5075 (the reference file)");
}
BENCHMARK(BM_SerialiseAndParseFullProfile)->Unit(benchmark::kMicrosecond);

void BM_AtomicSaveWithFlush(benchmark::State& state) {
  PlayerProfileData p;
  fill(p);
  // The process id in the name keeps two runs at the same time out of each other's folder.
  const auto dir = std::filesystem::temp_directory_path() / ("zk-bench-save-" + std::to_string(::getpid()));
  // The folders are not made here, which leaves that to the first save. Later passes write over a
  // file that already exists.
  const auto file = dir / "Persistence" / "LocalData.dat";
  for (auto _ : state) {
    bool ok = PlayerControl::WriteSaveFile(file, ProfileDataSerializer::ToDocument(p));
    if (!ok) state.SkipWithError("the save failed");
    benchmark::DoNotOptimize(ok);
  }
  // Runs after the loop has ended, so the clean-up is not part of the measured time.
  std::filesystem::remove_all(dir);
  state.SetLabel("beside the in-memory figure: serialise, temporary file, fsync, rename, folder fsync");
}
BENCHMARK(BM_AtomicSaveWithFlush)->Unit(benchmark::kMicrosecond);

// Only the in-memory trip has limits: 1e6 ns, which is 1 ms, and the size of the reference file.
// The save to disk is reported without a goal.
const bool kGoals[] = {
    zk::bench::timeAtMost("BM_SerialiseAndParseFullProfile", "time_ns", 1e6),
    zk::bench::countAtMost("BM_SerialiseAndParseFullProfile", "bytes", 5075),
};

}  // namespace

ZK_BENCH_MAIN()
