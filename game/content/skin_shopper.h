#pragma once
// The autoplay bot's skins between runs (with --skins): once per visit of the main menu it buys every gem skin
// the balance covers, cheapest first, and now and then (a seeded draw) switches to the next rider. There is no
// skins screen yet, so it calls what that screen calls.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/math/random.h"

namespace zarnok {

class SkinShopper {
 public:
  SkinShopper(uint32_t seed, std::function<void(const std::string&)> print);
  void newVisit() { visited_ = false; }
  // On the menu; does its work on the first frame of a visit.
  void update();

 private:
  zk::Random random_;
  std::function<void(const std::string&)> print_;
  bool visited_ = false;
};

}  // namespace zarnok
