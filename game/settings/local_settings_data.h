#pragma once
// One designer-authored value of a settings asset. Only the field of its type is meaningful; the others
// keep their defaults (0, false, empty), which a read of another type returns.
#include <cstdint>
#include <limits>
#include <string>

#include "game/settings/setting_type.h"

namespace RuntimeSettings {

struct LocalSettingsData {
  std::string Id;                  // the key, compared exactly
  bool UseRemoteSettings = false;  // true: the remote value wins when it converts
  RuntimeSettings::SettingType SettingType = RuntimeSettings::SettingType::Undefined;
  float FloatValue = 0;
  int32_t IntValue = 0;
  int64_t LongValue = 0;
  bool BoolValue = false;
  std::string StringValue;
  // Optional bounds of a number, authored beside the key where a value beyond them would break its reader
  // (a period or divisor of 0, a negative grant). A remote number outside them is not used.
  double Min = -std::numeric_limits<double>::infinity();
  double Max = std::numeric_limits<double>::infinity();
};

}  // namespace RuntimeSettings
