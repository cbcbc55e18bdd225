#pragma once
// The remote-configuration fetch loop's settings.
#include <cstdint>

namespace RuntimeSettings {

struct FirebaseSettings {
  int32_t FetchEachXMinutes = 15;       // minutes between two fetch requests
  int32_t FetchEachXSecondsDebug = 10;  // not read
  int32_t RefreshHours = 12;            // cache expiration passed with each fetch: hours part
  int32_t RefreshMinutes = 0;
  int32_t RefreshSeconds = 0;
};

}  // namespace RuntimeSettings
