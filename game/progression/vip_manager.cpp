/*
 * Gives the player a currency grant at most once per local calendar day and remembers the day in a
 * save file. start() takes the settings and runs the check, which loads the record, compares its
 * day with today, adds the currency and hands the write to the profile's save. The record and two
 * flags about its file are static, so every instance shares them. LoadAllocContainer() sets the
 * flags and SaveAllocContainer() obeys them: one blocks writing altogether, the other asks for the
 * old file to be kept first.
 */
#include "game/progression/vip_manager.h"

#include <ctime>

#include "engine/core/log.h"
#include "engine/core/reset_registry.h"
#include "engine/core/world.h"
#include "game/profile/game_library.h"
#include "game/profile/player_profile.h"
#include "game/profile/save_file.h"
#include "game/settings/monetization_settings.h"
#include "game/settings/settings.h"
#include "game/settings/settings_const.h"

namespace PlayerControl {

namespace {

auto vipManagerLog() { return zk::log::get("daily_allocation"); }

// Days from 0001-01-01 to 1970-01-01 in the proleptic Gregorian calendar.
constexpr std::int64_t kDaysBeforeUnixEpoch = 719162;

}  // namespace

// The static local makes the registration happen once however often this is called; the comma
// expression only supplies a value to initialise it with. After a reset the record is empty again,
// so the next load reads the file anew.
void VIPManager::ensureResetRegistered() {
  static const bool registered = (zk::registerStaticReset([] {
                                    _allocContainer.reset();
                                    _rejectedFile = false;
                                    _unreadableFile = false;
                                    Clock = nullptr;
                                  }),
                                  true);
  (void)registered;
}

// Without a current world the path is relative, and so resolves against the working directory.
std::filesystem::path VIPManager::FullPath() {
  zk::World* w = zk::World::current();
  return (w ? w->dataDir() : std::filesystem::path()) / DirName / FileName;
}

std::int64_t VIPManager::LocalDayTicks(std::chrono::system_clock::time_point moment) {
  std::time_t t = std::chrono::system_clock::to_time_t(moment);
  std::tm local{};
  localtime_r(&t, &local);
  using namespace std::chrono;
  // tm_year counts from 1900 and tm_mon from 0, hence the two corrections. Only the date fields
  // are used, so the hour and daylight saving cannot shift the result. For 2 January 1970 the day
  // count is 1, giving (1 + 719162) * 864000000000 = 621356832000000000.
  sys_days day{year{local.tm_year + 1900} / month{unsigned(local.tm_mon + 1)} /
               std::chrono::day{unsigned(local.tm_mday)}};
  return (day.time_since_epoch().count() + kDaysBeforeUnixEpoch) * TicksPerDay;
}

zk::nrbf::Document VIPManager::ToDocument(const VIPAllocContainer& record) {
  zk::nrbf::Document doc;
  zk::nrbf::ClassObject c{std::string(ClassName), std::string(kGameLibrary)};
  c.add("LastAllocDate", zk::nrbf::Value::int64(record.LastAllocDate));
  doc.root = zk::nrbf::Value::object(doc.add(std::move(c)));
  return doc;
}

std::optional<VIPAllocContainer> VIPManager::FromDocument(const zk::nrbf::Document& doc, std::string* error) {
  auto fail = [&](std::string why) -> std::optional<VIPAllocContainer> {
    if (error) *error = std::move(why);
    return std::nullopt;
  };
  const zk::nrbf::ClassObject* root = doc.rootClass();
  if (!root || root->typeName != ClassName) return fail("the root is not a " + std::string(ClassName));
  VIPAllocContainer record;
  // A record without this member is accepted and keeps the default 0, which means never granted; a
  // member of the wrong kind refuses the whole document.
  if (const zk::nrbf::Value* v = root->get("LastAllocDate")) {
    auto ticks = v->isPrimitive() ? v->toInt64() : std::nullopt;
    if (!ticks) return fail("LastAllocDate is not an integer");
    record.LastAllocDate = *ticks;
  }
  return record;
}

void VIPManager::LoadAllocContainer() {
  ensureResetRegistered();
  if (_allocContainer) return;
  // Filled before the file is read, so each way out below leaves a record that callers can
  // dereference, and a second call returns early even after a failure.
  _allocContainer.emplace();
  SaveFileRead file = ReadSaveFile(FullPath());
  // Neither flag is set here, so the zero date leads to a grant and the save may create the file.
  if (file.status == SaveFileRead::Status::Missing) return;
  if (file.status == SaveFileRead::Status::Unreadable) {
    // The day of the last grant is unknown, not absent: granting could pay twice, and writing would replace
    // a record nobody has seen. The file stays as it is.
    vipManagerLog()->error("{}; no daily allocation this launch, and the file is not written", file.error);
    _unreadableFile = true;
    return;
  }
  // Starts as the reader's own reason; FromDocument() replaces it when the file could be read but
  // does not hold the record.
  std::string error = file.error;
  if (file.status == SaveFileRead::Status::Read) {
    if (auto record = FromDocument(file.document, &error)) {
      *_allocContainer = *record;
      return;
    }
  }
  vipManagerLog()->error("{}: {}; counted as never granted", FullPath().string(), error);
  _rejectedFile = true;
}

void VIPManager::SaveAllocContainer() {
  if (!_allocContainer || _unreadableFile) return;
  if (_rejectedFile) {
    // Cleared first, so the old file is set aside at most once. If that fails, the other flag
    // stops this save and all later ones until the reset.
    _rejectedFile = false;
    if (KeepRejectedFile(FullPath()).empty()) {
      _unreadableFile = true;  // written over, the refused file would be lost
      return;
    }
  }
  std::string error;
  if (!WriteSaveFile(FullPath(), ToDocument(*_allocContainer), &error))
    vipManagerLog()->error("cannot save the daily allocation: {}", error);
}

void VIPManager::start() {
  _settings = RuntimeSettings::Settings::MonetizationSettings;
  CheckSoftCurrencyAlloc();
}

void VIPManager::CheckSoftCurrencyAlloc() {
  if (!_settings) {
    vipManagerLog()->error("no monetization settings; the daily allocation is not checked");
    return;
  }
  LoadAllocContainer();
  if (_unreadableFile) return;
  // The clock is read once, so the day compared and the day stored agree even if midnight passes
  // in between.
  const auto now = Clock ? Clock() : std::chrono::system_clock::now();
  const std::int64_t today = LocalDayTicks(now);
  if (_allocContainer->LastAllocDate != today) {
    std::int64_t amount = _settings->GetLong(RuntimeSettings::SettingsConst::VipSubscriptionSoftCurrencyReward);
    if (PlayerProfile::AddSoftCurrency(amount))
      vipManagerLog()->info("daily allocation of {} soft currency granted", amount);
    else
      vipManagerLog()->warn("daily allocation of {} refused by the profile", amount);
  }
  // Set on every path that gets here, so another check on the same day finds equal days and adds
  // nothing.
  _allocContainer->LastAllocDate = today;
  // Written only once the profile holds the grant: a kill in between grants again at the next start
  // rather than losing the currency for the day.
  PlayerProfile::SaveAfterProfile(FileName, [] { SaveAllocContainer(); });
}

}  // namespace PlayerControl
