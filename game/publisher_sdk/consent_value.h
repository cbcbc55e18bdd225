#pragma once
// The stored consent value kept by the native SDK: bit 0 = personalised content, bit 1 = personalised ads.
// -1 means nothing stored yet. Also the stored-preference flag that records consent given on the in-game
// consent screen.
#include <cstdint>

namespace KovixSDK {

struct ConsentChoices {
  bool personalisedContent = false;
  bool personalisedAds = false;
  bool operator==(const ConsentChoices&) const = default;
};

inline constexpr int32_t kNoConsentStored = -1;
inline constexpr const char* kInGameConsentGivenKey = "Kovix_InGameConsentGiven";

inline int32_t EncodeConsent(ConsentChoices c) { return (c.personalisedContent ? 1 : 0) + (c.personalisedAds ? 2 : 0); }

// -1 (nothing stored) and 3: both; 0: neither; 1: content; 2: ads; anything else: neither.
inline ConsentChoices DecodeConsent(int32_t value) {
  switch (value) {
    case kNoConsentStored:
    case 3:
      return {true, true};
    case 1:
      return {true, false};
    case 2:
      return {false, true};
    default:
      return {};
  }
}

}  // namespace KovixSDK
