#pragma once
// PlayerProfileData to and from its serialised graph: one "PlayerControl.PlayerProfileData" object with its
// fields in declaration order, the collections as the runtime's system-collection records (absent ones as
// nulls), and the properties as "PlayerControl.LongSyncronizedProperty" / "...BoolSyncronizedProperty"
// objects. Reading accepts any library name, tolerates missing members (older files) and rejects members of
// the wrong kind.
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/serialization/document.h"
#include "engine/serialization/result.h"
#include "game/profile/player_profile_data.h"

namespace PlayerControl {

class ProfileDataSerializer {
 public:
  static constexpr std::string_view kClassName = "PlayerControl.PlayerProfileData";
  static constexpr std::string_view kLongPropertyClass = "PlayerControl.LongSyncronizedProperty";
  static constexpr std::string_view kBoolPropertyClass = "PlayerControl.BoolSyncronizedProperty";
  static constexpr std::string_view kPropertyBaseClass = "PlayerControl.SyncronizedProperty";

  static zk::nrbf::Document ToDocument(const PlayerProfileData& data);
  static zk::nrbf::Result<std::vector<std::uint8_t>> Serialize(const PlayerProfileData& data);

  // A null root reads as a null record (no error). A root of another class is an error.
  static zk::nrbf::Result<std::unique_ptr<PlayerProfileData>> FromDocument(const zk::nrbf::Document& doc);
  static zk::nrbf::Result<std::unique_ptr<PlayerProfileData>> Deserialize(std::span<const std::uint8_t> bytes);
};

}  // namespace PlayerControl
