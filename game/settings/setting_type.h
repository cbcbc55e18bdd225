/*
 * Defines the value types a setting can have and converts between them and their text names.
 */
#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

namespace RuntimeSettings {

enum class SettingType : int32_t { Undefined = 0, Float = 1, Int = 2, Bool = 3, Long = 4, String = 5 };

std::string_view SettingTypeName(SettingType type);
std::optional<SettingType> ParseSettingType(std::string_view name);

}  // namespace RuntimeSettings
