/*
 * Keeps one local account's achievement progress in memory and mirrors it to a JSON file.
 * authenticate comes first and fills percent_ from the file; reportProgress then raises an entry
 * and writes the whole map back, and signOut empties it. What the game and the view see is the
 * list of definitions joined with percent_. Callbacks run before the call returns, except that
 * showAchievements with an attached world calls back when the view it opened is answered.
 */
#include "platform/game_services/desktop_game_services.h"

#include <nlohmann/json.hpp>

#include <algorithm>

#include "engine/core/atomic_write.h"
#include "engine/core/json_reader.h"
#include "engine/core/keep_aside.h"
#include "engine/core/log.h"
#include "platform/game_services/desktop_achievements_view.h"
#include "platform/reachability/reachability.h"

namespace zk::platform {
namespace {

auto desktopGameServicesLog() { return log::get("game_services"); }

constexpr const char* kNotSignedIn = "Not signed in";

}  // namespace

// A file that cannot be read or is not an array gives an empty list, while a bad entry costs only
// itself.
std::vector<AchievementDefinition> loadAchievementDefinitions(const std::filesystem::path& file) {
  std::vector<AchievementDefinition> out;
  auto read = json::tryReadFile(file);
  if (!read) {
    desktopGameServicesLog()->error("{}; no achievements", read.error.describe());
    return out;
  }
  const nlohmann::json& json = *read.value;
  if (!json.is_array()) {
    desktopGameServicesLog()->error("{}: expected an array of achievements", file.string());
    return out;
  }
  for (size_t i = 0; i < json.size(); i++) {
    const auto& e = json[i];
    // The order matters: the object and key tests must pass before e["id"] is read, because
    // looking up a missing key in a const json is undefined.
    if (!e.is_object() || !e.contains("id") || !e["id"].is_string() || e["id"].get<std::string>().empty()) {
      desktopGameServicesLog()->error("{}: entry {} has no id; skipped", file.string(), i);
      continue;
    }
    AchievementDefinition d;
    d.id = e["id"].get<std::string>();
    // Without a title the id stands in for it.
    d.title = e.value("title", d.id);
    d.description = e.value("description", std::string());
    d.steps = e.value("steps", 1);
    if (d.steps < 1) {
      desktopGameServicesLog()->error("{}: achievement \"{}\" has {} steps; using 1", file.string(), d.id, d.steps);
      d.steps = 1;
    }
    out.push_back(std::move(d));
  }
  return out;
}

DesktopGameServices::DesktopGameServices(DesktopGameServicesOptions options) : options_(std::move(options)) {}

std::filesystem::path DesktopGameServices::progressFile() const {
  return options_.folder / (options_.account + ".json");
}

// With duplicate ids the first definition wins. The pointer is into options_.definitions and lasts
// only as long as that vector is unchanged.
const AchievementDefinition* DesktopGameServices::definition(std::string_view id) const {
  for (const auto& d : options_.definitions)
    if (d.id == id) return &d;
  return nullptr;
}

// Ends in one of three states: progress loaded; nothing loaded but saving allowed (no file yet, or
// a bad one moved aside); or nothing loaded and saving blocked, so that a file that may still hold
// progress is not replaced.
void DesktopGameServices::loadProgress() {
  percent_.clear();
  progressBlocked_ = false;
  removeStaleTemporaries(options_.folder);
  auto read = json::tryReadFile(progressFile());
  // The normal case for an account that has not saved yet, so it is not logged.
  if (!read && read.error.kind == json::ReadError::Kind::Missing) return;
  if (!read && read.error.kind == json::ReadError::Kind::Unreadable) {
    // Nothing is known of the bytes: the file stays as it is and is not written this launch.
    desktopGameServicesLog()->error("{}; achievement progress is not saved this launch", read.error.describe());
    progressBlocked_ = true;
    return;
  }
  const bool usable = read && read.value->is_object() && read.value->contains("achievements") &&
                      (*read.value)["achievements"].is_object();
  if (!usable) {
    std::string why = read ? progressFile().string() + ": not achievement progress" : read.error.describe();
    std::string error;
    // The next save would replace this file, so its contents are moved out of the way first. An
    // empty path means that failed.
    std::filesystem::path aside = keepAside(progressFile(), &error);
    if (aside.empty()) {
      desktopGameServicesLog()->error("{}; cannot keep it aside ({}), so it is not written this launch", why, error);
      progressBlocked_ = true;
    } else {
      desktopGameServicesLog()->error("{}; kept as {}, starting from none", why, aside.string());
    }
    return;
  }
  const nlohmann::json& json = *read.value;
  // Entries without a numeric percent are skipped one by one. Ids with no definition are kept too,
  // and saveProgress writes them back.
  for (const auto& [id, entry] : json["achievements"].items()) {
    if (entry.is_object() && entry.contains("percent") && entry["percent"].is_number())
      percent_[id] = std::clamp(entry["percent"].get<double>(), 0.0, 100.0);
  }
}

bool DesktopGameServices::saveProgress(std::string* error) {
  nlohmann::json achievements = nlohmann::json::object();
  for (const auto& [id, p] : percent_) achievements[id] = {{"percent", p}};
  nlohmann::json doc = {{"account", options_.account}, {"achievements", achievements}};
  if (progressBlocked_) {
    if (error) *error = progressFile().string() + " could not be read this launch; it is not written over";
    return false;
  }
  // The writer logs a failure (once per distinct reason) and counts it.
  auto written = writeFileAtomic(progressFile(), json::dump(doc, 2) + "\n", {.createDirectories = true});
  if (!written) {
    if (error) *error = written.error();
    return false;
  }
  return true;
}

bool DesktopGameServices::isAvailable() const { return !options_.reachability || options_.reachability->isReachable(); }

// A refusal while offline leaves the present sign-in as it was. Trouble with the progress file
// does not fail the sign-in; the account then starts with no progress.
void DesktopGameServices::authenticate(Completion done) {
  if (!isAvailable()) {
    if (done) done(false, kOffline);
    return;
  }
  signedIn_ = true;
  loadProgress();
  desktopGameServicesLog()->info("signed in as {}", options_.account);
  if (done) done(true, {});
}

void DesktopGameServices::signOut(Completion done) {
  signedIn_ = false;
  percent_.clear();
  if (done) done(true, {});
}

// A failure passes nullopt, so the caller can tell it from an empty list.
void DesktopGameServices::loadAchievements(AchievementsLoaded done) {
  if (!done) return;
  if (!isAvailable()) {
    done(std::nullopt, kOffline);
    return;
  }
  if (!signedIn_) {
    done(std::nullopt, kNotSignedIn);
    return;
  }
  std::vector<AchievementRecord> list;
  for (const auto& info : achievementList()) list.push_back({info.id, info.completed});
  done(std::move(list), {});
}

// Zero means an unknown id; definitions read by loadAchievementDefinitions have at least one step.
int DesktopGameServices::stepsToComplete(std::string_view id) const {
  const auto* d = definition(id);
  return d ? d->steps : 0;
}

void DesktopGameServices::reportProgress(std::string_view id, double percent, Completion done) {
  // Captures by reference, which holds only because it is called before this method returns.
  auto finish = [&](bool ok, const std::string& error) {
    if (done) done(ok, error);
  };
  if (!isAvailable()) return finish(false, kOffline);
  if (!signedIn_) return finish(false, kNotSignedIn);
  if (!definition(id)) return finish(false, "Unknown achievement \"" + std::string(id) + "\"");
  // The first report for an id inserts it here with 0.
  double& stored = percent_[std::string(id)];
  double before = stored;
  // Progress never goes down: with 60 stored, a report of 40 leaves 60, and a report of 140 stores
  // 100.
  stored = std::max(stored, std::clamp(percent, 0.0, 100.0));
  // Logged only on the crossing: 90 to 100 logs, a repeated 100 does not.
  if (stored >= 100 && before < 100) desktopGameServicesLog()->info("achievement unlocked: {}", id);
  std::string error;
  // The raised value stays in memory when the save fails, so a later successful save includes it.
  if (!saveProgress(&error)) return finish(false, error);
  finish(true, {});
}

void DesktopGameServices::showAchievements(std::function<void(const std::string& error)> done) {
  // Being offline is reported ahead of not being signed in, as in the other requests.
  const char* refusal = !isAvailable() ? kOffline : !signedIn_ ? kNotSignedIn : nullptr;
  if (refusal) {
    if (done) done(refusal);
    return;
  }
  if (view_.world()) {
    // The view closes normally whichever way the player leaves it; one already open takes the request.
    view_.open(achievementsViewSpec(achievementList()), [done = std::move(done)](int) {
      if (done) done({});
    });
    return;
  }
  // With no world to open a view in, the list goes to the log and the request is complete at once.
  for (const auto& a : achievementList())
    desktopGameServicesLog()->info("{} {:<16} {:5.1f}%  {}", a.completed ? "[x]" : "[ ]", a.title, a.percent,
                                   a.description);
  if (done) done({});
}

// Follows the order of the definitions and is empty when signed out. Completion is not stored but
// worked out from the percent.
std::vector<AchievementInfo> DesktopGameServices::achievementList() const {
  std::vector<AchievementInfo> out;
  if (!signedIn_) return out;
  for (const auto& d : options_.definitions) {
    AchievementInfo info{d.id, d.title, d.description, d.steps, 0, false};
    // Uses find, since a lookup must not add entries to the map; an id with no report yet keeps 0.
    if (auto it = percent_.find(d.id); it != percent_.end()) info.percent = it->second;
    info.completed = info.percent >= 100;
    out.push_back(std::move(info));
  }
  return out;
}

}  // namespace zk::platform
