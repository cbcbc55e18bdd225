#pragma once
// The promoted games as the remote configuration carries them ("crossPromoJSON"): an object with
// SwitchBannerEachX (launches per entry) and CrossPromoList (the entries). Member names match exactly; a
// missing member keeps its default, an unknown one is ignored.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace UI {

struct CrossPromoData {
  bool Show = false;
  std::string DisplayText;   // shown in the banner's label
  std::string PlayStoreURL;  // opened on a tap
  std::string AppStoreURL;   // carried, not used
  std::string VideoURL;
  bool operator==(const CrossPromoData&) const = default;
};

struct CrossPromoJSONContainer {
  int SwitchBannerEachX = 10;
  std::vector<CrossPromoData> CrossPromoList;
  bool operator==(const CrossPromoJSONContainer&) const = default;

  // The container a text describes, or nullopt with the reason in `why` when the text is not JSON (or is
  // over the reader's caps) or a member has the wrong type: the caller keeps what it had.
  static std::optional<CrossPromoJSONContainer> FromJson(std::string_view text, std::string* why);
};

}  // namespace UI
