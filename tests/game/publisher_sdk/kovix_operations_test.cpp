/*
 * Checks the layer that turns typed operations into native calls and turns the text that comes
 * back into values. The fixture joins a KovixNativeImplementation to a fake SDK, so a test either
 * reads the call that an operation recorded or plants a result under a method name and looks at
 * what the operation returns. Both directions are driven by tables of lambdas. The error catalogue
 * and the stored consent bits are tested at the end without any native SDK.
 */
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

#include "game/publisher_sdk/consent_value.h"
#include "game/publisher_sdk/firebase_remote_config_helper.h"
#include "game/publisher_sdk/kovix_error_message.h"
#include "game/publisher_sdk/kovix_native_implementation.h"
#include "platform/publisher_sdk/fake_native_sdk.h"
#include "tests/support/world_fixture.h"

namespace KovixSDK {
namespace {

class KovixOperationsTest : public zk::testing::WorldFixture {
 protected:
  // Must stay declared before kovix: members are initialised in declaration order, and kovix is
  // built from this pointer.
  std::shared_ptr<zk::platform::FakeNativeSdk> native = std::make_shared<zk::platform::FakeNativeSdk>();
  KovixNativeImplementation kovix{native};
};

TEST_F(KovixOperationsTest, OperationsCallTheirNativeMethodWithTheirArgumentsInOrder) {
  // One operation and the exact text of the native call it should record.
  struct Case {
    std::function<void(KovixNativeImplementation&)> op;
    const char* expected;
  };
  // The native names have to be spelled out because they can't be derived from the operation
  // names: ShowMergeFailedDialog calls showSyncErrorDialog, and SetCustomBundleId calls
  // setApplicationPackageName. In the recorded text strings are quoted, a 64-bit number ends in L,
  // and both an empty optional and the enum value NULL_ appear as null. RegisterDevice adds a
  // second argument, "GooglePlay", that its caller does not pass.
  const Case cases[] = {
      {[](auto& k) { k.SetPluginInformation("zk-engine", "3.3.0"); }, R"(setPluginInformation("zk-engine", "3.3.0"))"},
      {[](auto& k) { k.SavePrivValue(3); }, "savePrivValue(3)"},
      {[](auto& k) { k.RequestRewardVideo(std::nullopt, std::nullopt); }, "requestRewardVideo(null, null)"},
      {[](auto& k) { k.PlayVideo("shop", "coins"); }, R"(playVideo("shop", "coins"))"},
      {[](auto& k) { k.RequestBannerAd(BannerPosition::TOP, BannerSize::NULL_); }, R"(requestBannerAd("TOP", null))"},
      {[](auto& k) { k.RequestBannerAd(BannerPosition::NULL_, BannerSize::SMART_BANNER); },
       R"(requestBannerAd(null, "SMART_BANNER"))"},
      {[](auto& k) { k.RequestServerTime(); }, "requestServerTime()"},
      {[](auto& k) { k.RequestFirebaseRemoteConfig(432000000000); }, "requestFirebaseRemoteConfig(432000000000L)"},
      {[](auto& k) { k.SetFirebaseRemoteConfigDefaults(R"({"a":1})"); },
       R"(setFirebaseRemoteConfigDefaults("{\"a\":1}"))"},
      {[](auto& k) { k.GetStringFirebaseRemoteConfig("speed", std::nullopt); },
       R"(getStringFirebaseRemoteConfig("speed", null))"},
      {[](auto& k) { k.GetLongFirebaseRemoteConfig("n", "ns"); }, R"(getLongFirebaseRemoteConfig("n", "ns"))"},
      {[](auto& k) { k.GetKovixUserId(); }, "getKovixUserId()"},
      {[](auto& k) { k.GetKovixGameDataFromSdk(); }, "getKovixGameData()"},
      {[](auto& k) { k.GetWalletFromSdk(); }, "getWallet()"},
      {[](auto& k) { k.GetInventoryFromSdk(); }, "getInventory()"},
      {[](auto& k) { k.GetAllAssetBundles(); }, "getAssetBundles()"},
      {[](auto& k) { k.CreateUniquePlayerItem("sword", "{}"); }, R"(createUniqueItem("sword", "{}"))"},
      {[](auto& k) { k.RemoveUniquePlayerItemFromInventory("{}"); }, R"(removeUniqueItemFromInventory("{}"))"},
      {[](auto& k) { k.SetCustomBundleId("com.example"); }, R"(setApplicationPackageName("com.example"))"},
      {[](auto& k) { k.ShowDailyBonusNative(); }, "showDailyBonus()"},
      {[](auto& k) { k.ShowMergeFailedDialog("t", "m", "r", "d", "x"); },
       R"(showSyncErrorDialog("t", "m", "r", "d", "x"))"},
      {[](auto& k) { k.AddCurrencyToWallet("gems", 5); }, R"(addCurrencyToWallet("gems", 5))"},
      {[](auto& k) { k.ClosedParentalGate(true); }, "closedParentalGate(true)"},
      {[](auto& k) { k.RegisterDevice("p1"); }, R"(registerDevice("p1", "GooglePlay"))"},
      {[](auto& k) { k.EnablePushNotifications(); }, "enableNotifications()"},
      {[](auto& k) { k.DisablePushNotifications(); }, "disableNotification()"},
  };
  for (const Case& c : cases) {
    native->clearCalls();
    c.op(kovix);
    // Stops the test when there is not exactly one call, which also protects the [0] below from an
    // empty list.
    ASSERT_EQ(native->callTexts().size(), 1u) << c.expected;
    EXPECT_EQ(native->callTexts()[0], c.expected);
  }
}

TEST_F(KovixOperationsTest, NumericAndBooleanResultsAreConvertedFromText) {
  // An empty text stands for a native null. Every read returns double so that one table can hold
  // int, long, double and bool results; 1234567890123 is below 2^53 and therefore survives the
  // conversion exactly.
  struct Case {
    const char* method;
    std::optional<std::string> text;
    std::function<double(KovixNativeImplementation&)> read;
    double expected;
  };
  // Text that can't be read as a number gives 0 instead of an error, and so does null. For
  // booleans, blanks and letter case do not matter, so " True " gives 1, while the empty string
  // gives 0.
  const Case cases[] = {
      {"getPrivValue", "3", [](auto& k) { return k.GetPrivValue(); }, 3},
      {"getPrivValue", "-1", [](auto& k) { return k.GetPrivValue(); }, -1},
      {"getPrivValue", std::nullopt, [](auto& k) { return k.GetPrivValue(); }, 0},
      {"getPrivValue", "three", [](auto& k) { return k.GetPrivValue(); }, 0},
      {"getLongFirebaseRemoteConfig", "1234567890123",
       [](auto& k) { return double(k.GetLongFirebaseRemoteConfig("k", std::nullopt)); }, 1234567890123.0},
      {"getDoubleFirebaseRemoteConfig", "1.25",
       [](auto& k) { return k.GetDoubleFirebaseRemoteConfig("k", std::nullopt); }, 1.25},
      {"getBooleanFirebaseRemoteConfig", " True ",
       [](auto& k) { return double(k.GetBooleanFirebaseRemoteConfig("k", std::nullopt)); }, 1},
      {"getBooleanFirebaseRemoteConfig", "",
       [](auto& k) { return double(k.GetBooleanFirebaseRemoteConfig("k", std::nullopt)); }, 0},
      {"isLoggedIn", "false", [](auto& k) { return double(k.IsLoggedIn()); }, 0},
  };
  for (const Case& c : cases) {
    native->setResult(c.method, c.text);
    EXPECT_EQ(c.read(kovix), c.expected) << c.method << " " << c.text.value_or("null");
  }
  // The fallback to 0 for "three" is not silent: the rejected text is logged.
  EXPECT_TRUE(logs_.contains("'three' does not convert"));
}

// Objects nested `levels` deep, the innermost holding `inner`.
std::string nestedObjects(int levels, const std::string& inner) {
  // For example, levels 2 with inner "1" gives {"a":{"a":1}}. With levels 0 the result is just
  // inner.
  std::string text;
  for (int i = 0; i < levels; i++) text += "{\"a\":";
  text += inner;
  text.append(size_t(levels), '}');
  return text;
}

TEST_F(KovixOperationsTest, ARemoteDictionaryNestedPast64LevelsIsRefusedNotRecursedInto) {
  // 50,000 open brackets closed again: valid JSON, but deep enough to threaten the stack of a
  // parser that recurses once per level.
  const std::string deepArray = std::string(50000, '[') + std::string(50000, ']');
  // Arrays count as levels just like objects. 63 objects around [1] make 64 levels and are
  // accepted; 64 objects around [1] make 65 and are refused. The last case hides the depth in an
  // array beneath a single object, so counting objects alone would not catch it.
  const struct {
    std::string text;
    bool boxed;
  } cases[] = {
      {nestedObjects(64, "1"), true},    {nestedObjects(63, "[1]"), true},   {nestedObjects(65, "1"), false},
      {nestedObjects(64, "[1]"), false}, {nestedObjects(50000, "1"), false}, {nestedObjects(1, deepArray), false},
  };
  FirebaseRemoteConfigHelper remote = kovix.GetFirebaseRemoteConfig();
  for (const auto& c : cases) {
    native->setResult("getStringFirebaseRemoteConfig", c.text);
    // A refused value shows up as a dictionary without the key "a", not as an exception. The
    // message is cut to 80 characters because the longest text runs to 300,001.
    EXPECT_EQ(remote.GetDictionary("crossPromo").Find("a") != nullptr, c.boxed) << c.text.substr(0, 80);
  }
  EXPECT_TRUE(logs_.contains("remote value 'crossPromo': nested deeper than 64 levels"));
}

TEST_F(KovixOperationsTest, WithoutANativeSdkEveryOperationAnswersNull) {
  // Built without an SDK. Operations can still be called: text results are empty, and numeric ones
  // become 0, as for a native null in the conversion table.
  KovixNativeImplementation detached;
  detached.RequestServerTime();
  EXPECT_EQ(detached.GetStringFirebaseRemoteConfig("k", std::nullopt), std::nullopt);
  EXPECT_EQ(detached.GetLongFirebaseRemoteConfig("k", std::nullopt), 0);
}

TEST(KovixErrorMessage, CatalogueHas44EntriesInIdOrder) {
  // Ids start at 1 and have no gaps, so the entry at index i has id i + 1. An entry inserted in
  // the middle would shift the ids after it and fail here.
  const auto& all = KovixErrorMessage::All();
  std::set<std::string> names;
  for (size_t i = 0; i < all.size(); i++) {
    EXPECT_EQ(all[i]->id, int(i + 1));
    names.insert(all[i]->name);
  }
  // A set drops repeats, so two entries sharing a name would bring the count below 44.
  EXPECT_EQ(names.size(), 44u);
  EXPECT_EQ(KovixErrorMessage::LoadFailed, (KovixErrorMessage{1, "LoadFailed", "Data container is empty!"}));
  // An entry may have an empty message.
  EXPECT_EQ(KovixErrorMessage::RewardServerError, (KovixErrorMessage{18, "RewardServerError", ""}));
  EXPECT_EQ(KovixErrorMessage::ConfigServerError,
            (KovixErrorMessage{19, "ConfigServerError", "Error retrieving config"}));
  EXPECT_EQ(*KovixErrorMessage::FromId(24),
            (KovixErrorMessage{24, "ServerTimeRequestError", "Error retrieving server time"}));
  EXPECT_EQ(KovixErrorMessage::All().back()->name, "TieredEventClaimTierError");
  // 45 is the first id past the end; an unknown id gives a null pointer, which callers must check
  // before using it.
  EXPECT_EQ(KovixErrorMessage::FromId(45), nullptr);
}

TEST(ConsentValue, DecodesTheStoredBits) {
  // A stored 1 turns on the first choice, 2 the second and 3 both; -1 also reads as both.
  struct Case {
    int32_t stored;
    ConsentChoices choices;
  };
  // 7 has both low bits set yet decodes to no consent, so a value outside the known ones is not
  // simply masked down to 3.
  const Case cases[] = {{-1, {true, true}}, {3, {true, true}},  {0, {false, false}},
                        {1, {true, false}}, {2, {false, true}}, {7, {false, false}}};
  for (const Case& c : cases) EXPECT_EQ(DecodeConsent(c.stored), c.choices) << c.stored;
  // Full consent is written as 1 + 2 = 3, not as the -1 that decodes to the same choices.
  EXPECT_EQ(EncodeConsent({true, true}), 3);
  EXPECT_EQ(EncodeConsent({false, true}), 2);
}

}  // namespace
}  // namespace KovixSDK
