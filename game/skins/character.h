#pragma once
// A rider of the catalogue: designer data read from assets at start-up.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/object_template.h"
#include "engine/math/color.h"
#include "game/profile/skin_kinds.h"

namespace Characters {

inline std::string_view toString(CharacterSex s) { return s == CharacterSex::Male ? "Male" : "Female"; }

// A rider's colours; the game's content turns them into the rider model.
struct CharacterLook {
  zk::Color skin{1.0f, 0.8f, 0.65f, 1};
  zk::Color shirt{0.95f, 0.35f, 0.2f, 1};
  zk::Color shorts{0.2f, 0.3f, 0.9f, 1};
  zk::Color hair{0.2f, 0.3f, 0.9f, 1};
};

struct Character {
  std::string _id;
  // The list icons are flat colours: the rider's shirt, and a grey while the tab shows another rider.
  zk::Color _icon = zk::Color::white();
  zk::Color _iconOff{0.45f, 0.45f, 0.5f, 1};
  zk::TemplatePtr _inGameTemplate;  // the rider model, named "Rider"
  CharacterSex _sex = CharacterSex::Male;
  CharacterLook _look;

  const std::string& Id() const { return _id; }
  CharacterSex Sex() const { return _sex; }
  const zk::Color& Icon() const { return _icon; }
  const zk::Color& IconOff() const { return _iconOff; }
  const zk::TemplatePtr& InGameTemplate() const { return _inGameTemplate; }
};

struct CharacterList {
  std::vector<Character> _characters;  // the first is the default rider
  const std::vector<Character>& Characters() const { return _characters; }
};

}  // namespace Characters
