/*
 * Checks how the skin catalogue is read, once from the real asset in the source tree and then from
 * small JSON texts written into the test's data directory. The first test compares each shipped
 * skin with the two settings entries derived from it. The second loads broken entries one at a
 * time and looks at both the skins that survive and the captured log, which is cleared before each
 * new text so that old messages cannot satisfy a check.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include "game/skins/skin_catalogue_asset.h"
#include "game/skins/skin_models.h"
#include "tests/support/world_fixture.h"

namespace Skins {
namespace {

class SkinCatalogueTest : public zk::testing::WorldFixture {
 protected:
  // Each call overwrites the same file. The stream is a temporary that closes at the end of its
  // statement, so the text is on disk before Load opens it.
  std::shared_ptr<SkinCatalogueAsset> loadText(const std::string& text) {
    const auto file = dataDir() / "catalogue.json";
    std::ofstream(file) << text;
    return SkinCatalogueAsset::Load(file);
  }
};

TEST_F(SkinCatalogueTest, TheShippedCatalogueLoadsCleanlyAndGivesEverySkinItsSettingsKeys) {
  auto c = SkinCatalogueAsset::Load(std::filesystem::path(ZK_SOURCE_DIR) / "assets/skins/catalogue.json");
  for (const auto& r : logs_.records()) ADD_FAILURE() << r.text;
  SkinSettings settings;
  settings.Skins = c->SettingsEntries();
  settings.PushLocalDefaults();
  int models = 0, randomizers = 0, gems = 0, included = 0;
  int64_t lastDistance = -1;
  std::set<const zk::ObjectTemplate*> templates;
  for (const Skin& s : c->AllSkins()) {
    SCOPED_TRACE(s._id);
    EXPECT_LE(s._id.size(), 15u) << "ids are copied by the periodic check; longer ones would allocate";
    // A randomiser must leave no settings keys, and the continue also keeps it out of models, on
    // which the final key count is based.
    if (s.IsRandomizerSkin) {
      randomizers++;
      EXPECT_EQ(settings.LocalLookup.count(s.SkinName + "_Value"), 0u);
      EXPECT_EQ(settings.LocalLookup.count(s.SkinName + "_SkinUnlockType"), 0u);
      continue;
    }
    ASSERT_TRUE(s.InGameTemplate);
    templates.insert(s.InGameTemplate.get());
    models++;
    const auto& value = settings.LocalLookup.at(s.SkinName + "_Value");
    const auto& type = settings.LocalLookup.at(s.SkinName + "_SkinUnlockType");
    EXPECT_EQ(value.LongValue, s._valueToUnlock);
    EXPECT_EQ(type.IntValue, int32_t(s._unlockType));
    EXPECT_TRUE(value.UseRemoteSettings && type.UseRemoteSettings);
    EXPECT_EQ(s._valueKey, value.Id);
    EXPECT_EQ(s._unlockTypeKey, type.Id);
    // Compared in catalogue order and strictly: 0, 500, 2000 passes, while 500, 500 fails. The
    // start value of -1 lets the first threshold be 0.
    if (s._unlockType == SkinUnlockType::Distance) {
      EXPECT_GT(s._valueToUnlock, lastDistance) << "distance skins come with rising thresholds";
      lastDistance = s._valueToUnlock;
    }
    gems += s._unlockType == SkinUnlockType::HardCurrency;
    included += s._unlockType == SkinUnlockType::Included;
  }
  EXPECT_GE(models, 12);
  EXPECT_EQ(templates.size(), size_t(models)) << "a model of its own for every skin";
  EXPECT_EQ(randomizers, 1);
  EXPECT_GE(gems, 2);
  EXPECT_GE(included, 1);
  // Two keys for each skin with a model: 12 such skins give 24, and a shared name would merge two
  // pairs and leave 22.
  EXPECT_EQ(settings.LocalLookup.size(), size_t(2 * models)) << "no two skins share a name";
  EXPECT_GE(c->AllCharacters()._characters.size(), 2u);
  // Every shape builds a visible model.
  for (std::string_view shape : skinModelShapes()) {
    zk::GameObject* go = makeSkinModel({std::string(shape), {}}, "Tube")->instantiate(world());
    ASSERT_NE(go, nullptr) << shape;
  }
}

TEST_F(SkinCatalogueTest, BadEntriesAreLoggedWithTheirPlaceAndSkippedOrGivenADefault) {
  // An entry without a usable id, unlock type or value is dropped, while a bad animation, shape,
  // colour or position costs only that field.
  struct Case {
    const char* skin;  // one entry of "skins"
    const char* message;
    bool kept;
  };
  const Case cases[] = {
      {R"({"name": "x"})", "skins[0]: no id; skipped", false},
      {R"({"id": "a", "unlockType": "Gift"})", "skins[0]: unknown unlockType \"Gift\"; skipped", false},
      {R"({"id": "a", "value": -5})", "skins[0]: value is not a whole number from 0 to 2147483647; skipped", false},
      {R"({"id": "a", "value": 2.5})", "skins[0]: value is not a whole number from 0 to 2147483647; skipped", false},
      {R"({"id": "a", "animations": "SWIM", "model": {"shape": "ring"}})",
       "skins[0]: unknown animations \"SWIM\"; FREE", true},
      {R"({"id": "a", "model": {"shape": "boat"}})", "skins[0]: unknown model shape \"boat\"; a plain ring", true},
      {R"({"id": "a", "model": {"shape": "ring", "colors": ["red"]}})",
       "skins[0]: a colour is not \"#rrggbb\"; the shape's own", true},
      {R"({"id": "a", "camPos": [1, 2], "model": {"shape": "ring"}})",
       "skins[0]: camPos is not three numbers; the default", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.skin);
    logs_.clear();
    auto cat = loadText(std::string(R"({"skins": [)") + c.skin + R"(], "characters": [{"id": "boy"}]})");
    EXPECT_EQ(cat->AllSkins().size(), c.kept ? 1u : 0u);
    if (c.kept) {
      EXPECT_TRUE(cat->AllSkins().front().InGameTemplate) << "a skin that is kept always has a model";
    }
    EXPECT_TRUE(logs_.contains(c.message));
  }
  logs_.clear();
  // The two skins named Same both stay, while the two entries with id c collapse into one, so four
  // entries give three skins.
  auto dup = loadText(R"({"skins": [{"id": "a", "name": "Same", "model": {"shape": "ring"}},
                                     {"id": "b", "name": "Same", "model": {"shape": "duck"}},
                                     {"id": "c", "value": 1, "model": {"shape": "ring"}},
                                     {"id": "c", "value": 7, "model": {"shape": "ring"}}],
                          "characters": [{"id": "boy"}, {"id": "boy", "sex": "Female"}, {"id": "x", "sex": "Cat"}]})");
  ASSERT_EQ(dup->AllSkins().size(), 3u);
  EXPECT_EQ(dup->AllSkins()[2]._valueToUnlock, 7) << "a later duplicate id replaces an earlier one";
  EXPECT_TRUE(logs_.contains("the name \"Same\" is used twice"));
  // Riders follow the same rule: the second boy replaces the first and turns Female, and x is
  // dropped for its sex, so three entries leave one.
  EXPECT_EQ(dup->AllCharacters()._characters.size(), 1u);
  EXPECT_EQ(dup->AllCharacters()._characters[0]._sex, Characters::CharacterSex::Female);
  EXPECT_TRUE(logs_.contains("characters[2]: unknown sex \"Cat\"; skipped"));
  logs_.clear();
  // Valid JSON with an array at its root is refused as a whole, yet Load still returns a
  // catalogue, an empty one, rather than null.
  auto none = loadText("[1]");
  EXPECT_TRUE(none->AllSkins().empty());
  EXPECT_TRUE(logs_.contains("cannot read the skin catalogue"));
}

}  // namespace
}  // namespace Skins
