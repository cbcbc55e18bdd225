/*
 * Turns the crossPromoJSON text into a CrossPromoJSONContainer, or into nullopt with a reason. The
 * text is parsed first, then SwitchBannerEachX and the list entries are copied member by member
 * through small typed readers into a local container. That container is returned only when the
 * whole text has passed, so a refusal never hands back a half-read list.
 */
#include "game/ui/cross_promo_json_container.h"

#include <fmt/format.h>

#include <limits>

#include "engine/core/json_reader.h"

namespace UI {
namespace {

using nlohmann::json;

// Each reader leaves `out` alone when the member is absent and answers false when it has the wrong type.
bool readBool(const json& obj, const char* key, bool& out) {
  auto it = obj.find(key);
  if (it == obj.end()) return true;
  if (!it->is_boolean()) return false;
  out = it->get<bool>();
  return true;
}

bool readString(const json& obj, const char* key, std::string& out) {
  auto it = obj.find(key);
  if (it == obj.end()) return true;
  if (!it->is_string()) return false;
  out = it->get<std::string>();
  return true;
}

bool readInt(const json& obj, const char* key, int& out) {
  auto it = obj.find(key);
  if (it == obj.end()) return true;
  if (!it->is_number_integer()) return false;
  // The library stores a non-negative literal as unsigned, so the two kinds are compared
  // separately: 3000000000 is refused here, and a huge unsigned value can't wrap to a negative one
  // in the int64_t read below. A number written as 5.0 is a float and has already been refused.
  if (it->is_number_unsigned()) {
    if (it->get<uint64_t>() > uint64_t(std::numeric_limits<int>::max())) return false;
  } else {
    const int64_t v = it->get<int64_t>();
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return false;
  }
  out = int(it->get<int64_t>());
  return true;
}

}  // namespace

std::optional<CrossPromoJSONContainer> CrossPromoJSONContainer::FromJson(std::string_view text, std::string* why) {
  auto fail = [why](std::string reason) -> std::optional<CrossPromoJSONContainer> {
    if (why) *why = std::move(reason);
    return std::nullopt;
  };
  zk::json::ReadResult<json> parsed = zk::json::tryParse(text, "crossPromoJSON");
  if (!parsed) return fail(parsed.error.describe());
  if (!parsed->is_object()) return fail("crossPromoJSON: not a JSON object");
  CrossPromoJSONContainer c;
  if (!readInt(*parsed, "SwitchBannerEachX", c.SwitchBannerEachX))
    return fail("crossPromoJSON: SwitchBannerEachX is not a whole number in the int range");
  auto list = parsed->find("CrossPromoList");
  // An absent list is a success with no entries, unlike a list of the wrong type.
  if (list == parsed->end()) return c;
  if (!list->is_array()) return fail("crossPromoJSON: CrossPromoList is not an array");
  c.CrossPromoList.reserve(list->size());
  for (size_t i = 0; i < list->size(); i++) {
    const json& item = (*list)[i];
    if (!item.is_object()) return fail(fmt::format("crossPromoJSON: CrossPromoList[{}] is not an object", i));
    CrossPromoData d;
    const char* bad = nullptr;
    if (!readBool(item, "Show", d.Show))
      bad = "Show";
    else if (!readString(item, "DisplayText", d.DisplayText))
      bad = "DisplayText";
    else if (!readString(item, "PlayStoreURL", d.PlayStoreURL))
      bad = "PlayStoreURL";
    else if (!readString(item, "AppStoreURL", d.AppStoreURL))
      bad = "AppStoreURL";
    else if (!readString(item, "VideoURL", d.VideoURL))
      bad = "VideoURL";
    // One wrong member refuses the whole text, not just its entry; the zero-based index goes into
    // the reason.
    if (bad) return fail(fmt::format("crossPromoJSON: CrossPromoList[{}].{} has the wrong type", i, bad));
    c.CrossPromoList.push_back(std::move(d));
  }
  return c;
}

}  // namespace UI
