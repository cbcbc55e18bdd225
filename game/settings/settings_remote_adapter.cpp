/*
 * Answers typed reads by key. Each getter finds the local entry, returns its value unless the
 * entry is marked remote, and otherwise converts the remote text; numbers also pass withinBounds.
 * PushLocalDefaults has to run before any read, since the getters search LocalLookup and not the
 * authored list. PushRemoteDefaults turns the same lookup into the defaults for the remote
 * service. All adapters share one fetch generation, which limits how often an out-of-bounds value
 * is logged.
 */
#include "game/settings/settings_remote_adapter.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/reset_registry.h"
#include "engine/text/number_parse.h"
#include "game/publisher_sdk/kovix.h"

namespace RuntimeSettings {
namespace {

auto settingsRemoteAdapterLog() { return zk::log::get("settings"); }

// A static reset counts as a new configuration: it advances the generation, so values already
// reported can be reported again.
const bool kResetRegistered = (zk::registerStaticReset([] { SettingsRemoteAdapter::RemoteConfigFetched(); }), true);

}  // namespace

// Both bounds are inclusive. With Min 1, Max 10 and local 5, a remote 10 is returned as it is,
// while a remote 12 gives 5 and a warning that names the maximum.
template <class T>
T SettingsRemoteAdapter::withinBounds(const LocalSettingsData& data, T remote, T local) {
  const double v = double(remote);
  if (v >= data.Min && v <= data.Max) return remote;
  auto it = boundReported_.find(data.Id);
  // A new key starts one generation behind, so its first bad value is reported. At generation 0
  // the unsigned subtraction wraps to the largest value, which still differs from 0.
  if (it == boundReported_.end()) it = boundReported_.emplace(data.Id, fetchGeneration_ - 1).first;
  if (it->second != fetchGeneration_) {
    it->second = fetchGeneration_;
    const bool below = v < data.Min;
    settingsRemoteAdapterLog()->warn("{}Remote value {} of {} is {} its {} {}; using the local value {}", prefix(),
                                     remote, data.Id, below ? "below" : "above", below ? "minimum" : "maximum",
                                     below ? data.Min : data.Max, local);
  }
  return local;
}

SettingsRemoteAdapter::SettingsRemoteAdapter(std::string typeName, std::string name)
    : typeName_(std::move(typeName)), name_(std::move(name)) {
  (void)kResetRegistered;
}

SettingsRemoteAdapter::~SettingsRemoteAdapter() = default;

std::string SettingsRemoteAdapter::prefix() const { return typeName_ + ":: (" + name_ + ") "; }

// The transparent hash lets the view be searched without building a string. The pointer leads into
// LocalLookup and dies when PushLocalDefaults clears it.
const LocalSettingsData* SettingsRemoteAdapter::FetchLocalData(std::string_view paramName) const {
  auto it = LocalLookup.find(paramName);
  if (it != LocalLookup.end()) return &it->second;
  settingsRemoteAdapterLog()->error("{}Parameter ({}) not defined", prefix(), paramName);
  return nullptr;
}

std::optional<std::string> SettingsRemoteAdapter::remoteText(const LocalSettingsData& data) {
  // The facade is taken on every read: installing a native SDK replaces it.
  return KovixSDK::Kovix::Instance()->GetStringFirebaseRemoteConfig(data.Id, std::nullopt);
}

float SettingsRemoteAdapter::GetFloat(std::string_view parameterName) {
  const LocalSettingsData* data = FetchLocalData(parameterName);
  if (!data) return 0;
  if (!data->UseRemoteSettings) return data->FloatValue;
  auto text = remoteText(*data);
  if (!text) return data->FloatValue;
  // Built at the first remote float read and kept, because reads can come every frame.
  if (!_floatFormat) {
    // The device culture with "." as its decimal separator: remote values are written that way everywhere.
    _floatFormat = zk::text::NumberCulture::invariant();
    _floatFormat->decimalSeparator = ".";
  }
  auto r = zk::text::parseFloat(*text, *_floatFormat);
  // Not-a-number and infinities parse, but a NaN speed or delay breaks the run: they count as not converting.
  if (!r.ok() || !std::isfinite(r.value)) return data->FloatValue;
  return withinBounds(*data, r.value, data->FloatValue);
}

// Text that does not convert, such as "abc", and a number outside the bounds both give IntValue.
// An undefined key gives 0 after the error from FetchLocalData.
int32_t SettingsRemoteAdapter::GetInt(std::string_view parameterName) {
  const LocalSettingsData* data = FetchLocalData(parameterName);
  if (!data) return 0;
  if (!data->UseRemoteSettings) return data->IntValue;
  auto text = remoteText(*data);
  if (!text) return 0;
  auto r = zk::text::parseInt32(*text);
  return r.ok() ? withinBounds(*data, r.value, data->IntValue) : data->IntValue;
}

// Works as GetInt does, but parses 64 bits, so a value above 2147483647 converts here.
int64_t SettingsRemoteAdapter::GetLong(std::string_view parameterName) {
  const LocalSettingsData* data = FetchLocalData(parameterName);
  if (!data) return 0;
  if (!data->UseRemoteSettings) return data->LongValue;
  auto text = remoteText(*data);
  if (!text) return 0;
  auto r = zk::text::parseInt64(*text);
  return r.ok() ? withinBounds(*data, r.value, data->LongValue) : data->LongValue;
}

bool SettingsRemoteAdapter::GetBool(std::string_view parameterName) {
  const LocalSettingsData* data = FetchLocalData(parameterName);
  if (!data) return false;
  if (!data->UseRemoteSettings) return data->BoolValue;
  auto text = remoteText(*data);
  if (!text) return false;
  // A bool has no bounds to check; text that does not parse gives the local value.
  return zk::text::parseBool(*text).valueOr(data->BoolValue);
}

// The remote text is returned unparsed, so the local StringValue serves only entries that are not
// marked remote.
std::string SettingsRemoteAdapter::GetString(std::string_view parameterName) {
  const LocalSettingsData* data = FetchLocalData(parameterName);
  if (!data) return {};
  if (!data->UseRemoteSettings) return data->StringValue;
  return remoteText(*data).value_or(std::string());
}

// SettingType alone selects the member to box; the other value members are ignored. Undefined
// gives an empty box.
KovixSDK::BoxedValue SettingsRemoteAdapter::GetValueOf(const LocalSettingsData& data) {
  switch (data.SettingType) {
    case SettingType::Float:
      return data.FloatValue;
    case SettingType::Int:
      return data.IntValue;
    case SettingType::Bool:
      return data.BoolValue;
    case SettingType::Long:
      return data.LongValue;
    case SettingType::String:
      return data.StringValue;
    case SettingType::Undefined:
      break;
  }
  return {};
}

// Rebuilds the lookup from nothing, so it can be called again after _localProperties changes. The
// entries are copies: an edit to the list has no effect on reads until then. Of two entries with
// one Id, the first stays.
void SettingsRemoteAdapter::PushLocalDefaults() {
  LocalLookup.clear();
  for (const LocalSettingsData& data : _localProperties) {
    if (LocalLookup.count(data.Id)) {
      settingsRemoteAdapterLog()->warn("{}Contains duplicate of local settings. Id - {} Ignoring.", prefix(), data.Id);
      continue;
    }
    LocalLookup.emplace(data.Id, data);
  }
}

void SettingsRemoteAdapter::PushRemoteDefaults(KovixSDK::BoxedMap& lookup) {
  // Key order keeps the defaults' JSON stable from run to run.
  std::vector<const LocalSettingsData*> entries;
  entries.reserve(LocalLookup.size());
  // Pointers are sorted instead of copies; they hold because LocalLookup does not change during
  // this call.
  for (const auto& [key, data] : LocalLookup) entries.push_back(&data);
  std::sort(entries.begin(), entries.end(), [](auto* a, auto* b) { return a->Id < b->Id; });
  for (const LocalSettingsData* data : entries) lookup.Set(data->Id, GetValueOf(*data));
}

}  // namespace RuntimeSettings
