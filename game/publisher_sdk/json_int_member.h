#pragma once
// An int member of a record the native side sends. The JSON library's own conversion truncates a number
// beyond the int's range (undefined for a float, a silent wrap for an integer); such a number fails the
// whole record instead, like a member of the wrong type.
#include <nlohmann/json.hpp>

#include <cstdint>
#include <limits>
#include <string>

namespace KovixSDK {

inline bool FitsInt32(const nlohmann::json& v) {
  constexpr double kMin = std::numeric_limits<int32_t>::min(), kMax = std::numeric_limits<int32_t>::max();
  if (v.is_number_unsigned()) return v.get<uint64_t>() <= uint64_t(kMax);
  if (v.is_number_integer()) return v.get<int64_t>() >= int64_t(kMin) && v.get<int64_t>() <= int64_t(kMax);
  if (v.is_number_float()) return v.get<double>() >= kMin && v.get<double>() < kMax + 1;  // NaN fails too
  return true;  // not a number: get() refuses it with its type error
}

inline int32_t JsonInt32Member(const nlohmann::json& j, const char* key, int32_t fallback) {
  auto it = j.find(key);
  if (it == j.end()) return fallback;
  if (!FitsInt32(*it))
    throw nlohmann::json::out_of_range::create(406, std::string("member '") + key + "' is beyond an int", &*it);
  return it->get<int32_t>();
}

}  // namespace KovixSDK
