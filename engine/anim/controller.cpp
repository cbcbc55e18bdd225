/*
 * Looks up controller parts by linear search, giving -1 when nothing matches, and builds the bone
 * tables that let an animator resolve each bone path once however many clips use it.
 */
#include "engine/anim/controller.h"

#include <algorithm>

namespace zk::anim {

namespace {
template <class List>
int indexByName(const List& list, std::string_view name) {
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i].name == name) return static_cast<int>(i);
  return -1;
}
}  // namespace

int Controller::findParameter(StringId id) const {
  for (size_t i = 0; i < parameters.size(); ++i)
    if (parameters[i].id == id) return static_cast<int>(i);
  return -1;
}

int Controller::findState(std::string_view name) const { return indexByName(states, name); }
int Controller::findMachine(std::string_view name) const { return indexByName(machines, name); }
int Controller::findClip(std::string_view name) const { return indexByName(clips, name); }

void Controller::indexBones() {
  bones.clear();
  trackBones.clear();
  // Clips with tracks (hip, arm) and (arm, leg) give bones hip, arm, leg and trackBones {0, 1},
  // {1, 2}.
  for (const NamedClip& c : clips) {
    std::vector<int>& ids = trackBones.emplace_back();
    for (const Track& t : c.clip->tracks) {
      auto it = std::find(bones.begin(), bones.end(), t.bone);
      // Takes the iterator insert returns, since growing the vector invalidates older ones.
      if (it == bones.end()) it = bones.insert(bones.end(), t.bone);
      ids.push_back(static_cast<int>(it - bones.begin()));
    }
  }
}

}  // namespace zk::anim
