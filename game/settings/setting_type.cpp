/*
 * Maps each setting type to its name and back. Parsing compares against the names the first
 * function returns, so a new type needs both a case there and a place in the parser's list.
 */
#include "game/settings/setting_type.h"

namespace RuntimeSettings {

std::string_view SettingTypeName(SettingType type) {
  switch (type) {
    case SettingType::Float:
      return "Float";
    case SettingType::Int:
      return "Int";
    case SettingType::Bool:
      return "Bool";
    case SettingType::Long:
      return "Long";
    case SettingType::String:
      return "String";
    case SettingType::Undefined:
      break;
  }
  return "Undefined";
}

std::optional<SettingType> ParseSettingType(std::string_view name) {
  // The match is case-sensitive, and the text "Undefined" parses to Undefined rather than to
  // nullopt.
  for (SettingType t : {SettingType::Undefined, SettingType::Float, SettingType::Int, SettingType::Bool,
                        SettingType::Long, SettingType::String})
    if (SettingTypeName(t) == name) return t;
  return std::nullopt;
}

}  // namespace RuntimeSettings
