/*
 * Builds the praise-word settings from an asset, with a fallback for every value so that loading
 * yields a usable set.
 */
#include "game/content/word_asset_loader.h"

#include "engine/core/log.h"

namespace zarnok {

namespace {

// Entries that are not strings, or are empty, are skipped silently: ["Wow!", "", 3] gives just
// "Wow!". The fallback is used only when no word is left.
std::vector<std::string> wordList(const AssetFile& a, const std::string& key, std::vector<std::string> fallback) {
  std::vector<std::string> words;
  const nlohmann::json* v = a.find(key);
  if (v && v->is_array())
    for (const nlohmann::json& w : *v)
      if (w.is_string() && !w.get_ref<const std::string&>().empty()) words.push_back(w.get<std::string>());
  if (!words.empty()) return words;
  zk::log::get("assets")->error("{}: key '{}' holds no words (a word list needs at least one); using the built-in list",
                                a.name(), key);
  return fallback;
}

}  // namespace

CheerfulWords::WordAsset loadWordAsset(const AssetFile& a) {
  CheerfulWords::WordAsset w;
  // The asset struct's own initial value serves as the default, with 0 and 10 as the limits passed
  // along.
  w._appearenceDuration = a.getFloat("appearenceDuration", w._appearenceDuration, 0, 10);
  w._showDuration = a.getFloat("showDuration", w._showDuration, 0, 10);
  w._hideDuration = a.getFloat("hideDuration", w._hideDuration, 0, 10);
  w._orangeZoneWords = wordList(a, "orangeZoneWords", {"Good!"});
  w._redZoneWords = wordList(a, "redZoneWords", {"Perfect!"});
  return w;
}

}  // namespace zarnok
