/*
 * Spells out the achievement id strings in one place, as compile-time views of string literals,
 * and gathers them in one array. Code that holds such a view may keep it for the whole run.
 */
#pragma once
// The global ids under which the game services know the game's achievements.
#include <array>
#include <string_view>

namespace RuntimeConsts {

struct AConst {
  static constexpr std::string_view EasyGoing = "easyGoing";
  static constexpr std::string_view RapidProgress = "rapidProgress";
  static constexpr std::string_view Virtuoso = "virtuoso";
  static constexpr std::string_view Explorer = "explorer";
  static constexpr std::string_view Desperato = "desperato";
  static constexpr std::string_view Extreme = "extreme";
  static constexpr std::string_view Marksman = "marksman";
  static constexpr std::string_view Lucky = "lucky";
  static constexpr std::string_view Pathfinder = "pathfinder";
  static constexpr std::string_view RecordHolder = "recordHolder";
  static constexpr std::string_view Traveler = "traveler";
  static constexpr std::string_view Scientist = "scientist";
  static constexpr std::string_view Millionaire = "millionaire";
  static constexpr std::string_view Collector = "collector";
  static constexpr std::string_view BounceMaster = "bounceMaster";

  // The size is written by hand, so a new id means raising 15 as well: a sixteenth entry does not
  // compile without it, and a size larger than the list leaves empty views at the end.
  static constexpr std::array<std::string_view, 15> All = {
      EasyGoing,  RapidProgress, Virtuoso, Explorer,  Desperato,   Extreme,   Marksman,    Lucky,
      Pathfinder, RecordHolder,  Traveler, Scientist, Millionaire, Collector, BounceMaster};
};

}  // namespace RuntimeConsts
