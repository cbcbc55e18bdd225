#pragma once
// A rider of the catalogue: designer data read from assets at start-up.
#include <cstdint>
#include <string>
#include <string_view>

namespace Characters {

enum class CharacterSex : int32_t { Male = 0, Female = 1 };

inline std::string_view toString(CharacterSex s) { return s == CharacterSex::Male ? "Male" : "Female"; }

struct Character {
  std::string _id;
  CharacterSex _sex = CharacterSex::Male;

  const std::string& Id() const { return _id; }
  CharacterSex Sex() const { return _sex; }
};

}  // namespace Characters
