#pragma once
// A headless world with the profile's platform stand-ins replaced by fakes: a cloud store, game services,
// a small skin catalogue and a native SDK that records the tracked events.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/serialization/file_bytes.h"
#include "game/profile/player_profile.h"
#include "game/profile/skin_catalogue.h"
#include "game/publisher_sdk/kovix.h"
#include "platform/cloud/fake_key_value_store.h"
#include "platform/game_services/fake_game_services.h"
#include "platform/publisher_sdk/fake_native_sdk.h"
#include "tests/support/world_fixture.h"

namespace PlayerControl::testing {

// The golden save files written by .NET's serialiser, kept with the tests.
inline std::filesystem::path goldenDir() { return std::filesystem::path(ZK_SOURCE_DIR) / "tests/fixtures/nrbf/golden"; }

inline std::vector<std::uint8_t> fileBytes(const std::filesystem::path& path) {
  auto r = zk::nrbf::readFileBytes(path);
  return r ? std::move(*r) : std::vector<std::uint8_t>{};
}

// A catalogue in memory, answering as the game's does: owned skins are the unlocked and the included ones.
class TestSkinCatalogue : public Skins::SkinCatalogue {
 public:
  TestSkinCatalogue(std::vector<Skins::SkinInfo> skins, std::vector<Characters::CharacterInfo> characters)
      : skins_(std::move(skins)), characters_(std::move(characters)) {}
  std::vector<std::string> KnownSkinIds() const override {
    std::vector<std::string> out;
    for (const auto& s : skins_) out.push_back(s.Id);
    return out;
  }
  const Skins::SkinInfo* GetSkinById(std::string_view id) const override {
    for (const auto& s : skins_)
      if (s.Id == id) return &s;
    return nullptr;
  }
  const Characters::CharacterInfo* GetCharacterById(std::string_view id) const override {
    for (const auto& c : characters_)
      if (c.Id == id) return &c;
    return nullptr;
  }
  const Skins::SkinInfo* GetRandomSkin() override {
    std::vector<const Skins::SkinInfo*> pool;
    for (const auto& s : skins_)
      if (!s.IsRandomizerSkin &&
          (s.UnlockType == Skins::SkinUnlockType::Included || PlayerControl::PlayerProfile::HasUnlockedSkin(s.Id)))
        pool.push_back(&s);
    if (pool.empty()) return nullptr;
    zk::World* world = zk::World::current();
    return pool[size_t(world ? world->random().range(0, int(pool.size())) : 0)];
  }

 private:
  std::vector<Skins::SkinInfo> skins_;
  std::vector<Characters::CharacterInfo> characters_;
};

inline std::shared_ptr<TestSkinCatalogue> testCatalogue() {
  using Skins::SkinInfo;
  using Skins::SkinUnlockType;
  return std::make_shared<TestSkinCatalogue>(
      std::vector<SkinInfo>{{"skin_default", "Classic", SkinUnlockType::Distance, 0, true, false},
                            {"skin_random", "Surprise", SkinUnlockType::Included, 0, false, true},
                            {"skin_duck", "Duck", SkinUnlockType::Distance, 500, false, false},
                            {"skin_shark", "Shark", SkinUnlockType::Distance, 2000, false, false},
                            {"skin_ring", "Ring", SkinUnlockType::Included, 0, false, false}},
      std::vector<Characters::CharacterInfo>{{"boy", Characters::CharacterSex::Male},
                                             {"girl", Characters::CharacterSex::Female}});
}

class ProfileFixture : public zk::testing::WorldFixture {
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    install();
  }

  // Fakes go away with each world; a fresh world gets fresh ones.
  void install() {
    cloud_ = std::make_shared<zk::platform::FakeKeyValueStore>();
    services_ = std::make_shared<zk::platform::FakeGameServices>();
    sdk_ = std::make_shared<zk::platform::FakeNativeSdk>();
    zk::platform::KeyValueStore::setCurrent(cloud_);
    zk::platform::GameServices::setCurrent(services_);
    Skins::SkinCatalogue::SetCurrent(testCatalogue());
    KovixSDK::Kovix::UseNativeSdk(sdk_);
  }

  // A profile object as the start-up scene makes it; started when asked.
  PlayerProfile* makeProfile(bool start = true) {
    profile_ = make("PlayerProfile")->addComponent<PlayerProfile>();
    if (start) PlayerProfile::StartInitialization();
    return profile_;
  }

  // A new world on the same data directory, as the next launch of the game sees it.
  void restart() {
    world_.reset();
    world_ = std::make_unique<zk::World>(zk::WorldOptions{dataDir(), 12345});
    install();
  }

  // The tracked events since the last call, as "name {json}".
  std::vector<std::string> tracked() {
    std::vector<std::string> out;
    for (const auto& call : sdk_->calls())
      if (call.method == "trackEvent") out.push_back(call.text());
    sdk_->clearCalls();
    return out;
  }

  std::filesystem::path savePath() const { return dataDir() / "Persistence" / "LocalData.dat"; }

  std::shared_ptr<zk::platform::FakeKeyValueStore> cloud_;
  std::shared_ptr<zk::platform::FakeGameServices> services_;
  std::shared_ptr<zk::platform::FakeNativeSdk> sdk_;
  PlayerProfile* profile_ = nullptr;
};

// Collects what a signal delivers while the recorder lives.
template <class T>
class Recorder {
 public:
  explicit Recorder(SignalsFramework::Signal<T>& signal) : values_(std::make_shared<std::vector<T>>()) {
    auto values = values_;
    sub_ = signal.Subscribe([values](const T& v) { values->push_back(v); });
  }
  ~Recorder() { sub_.dispose(); }
  const std::vector<T>& values() const { return *values_; }
  size_t count() const { return values_->size(); }
  void clear() { values_->clear(); }

 private:
  std::shared_ptr<std::vector<T>> values_;
  zk::rx::Subscription sub_;
};

}  // namespace PlayerControl::testing
