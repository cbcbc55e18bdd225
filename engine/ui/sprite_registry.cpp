/*
 * Keeps named sprite shapes in a vector whose index is the sprite id. Entries are never removed or
 * reordered, so an id stays valid for the registry's lifetime. The constructor adds the built-in
 * shapes first, which fixes their ids.
 */
#include "engine/ui/sprite_registry.h"

namespace zk::ui {
namespace {
SpriteShape makeShape(SpriteKind kind) {
  SpriteShape s;
  s.kind = kind;
  return s;
}
}  // namespace

SpriteRegistry::SpriteRegistry() {
  entries_.reserve(32);
  SpriteShape panel = makeShape(SpriteKind::RoundedRect);
  panel.cornerRadius = 32;
  SpriteShape panelSmall = panel;
  panelSmall.cornerRadius = 12;
  SpriteShape ring = makeShape(SpriteKind::Ring);
  ring.innerRadius = 0.7f;
  SpriteShape ringThin = ring;
  ringThin.innerRadius = 0.88f;
  SpriteShape star = makeShape(SpriteKind::Star);
  star.innerRadius = 0.45f;
  // Order must match the ids in sprites::.
  add("white", makeShape(SpriteKind::Rect));
  add("panel", panel);
  add("panel_small", panelSmall);
  add("circle", makeShape(SpriteKind::Circle));
  add("ring", ring);
  add("ring_thin", ringThin);
  add("needle", makeShape(SpriteKind::Needle));
  add("triangle", makeShape(SpriteKind::Triangle));
  add("cross", makeShape(SpriteKind::Cross));
  add("plus", makeShape(SpriteKind::Plus));
  add("star", star);
  add("check", makeShape(SpriteKind::Check));
}

SpriteId SpriteRegistry::add(std::string name, const SpriteShape& shape) {
  // A linear search by name: adding "star" again returns 10 and changes the shape for every user
  // of that id.
  for (size_t i = 0; i < entries_.size(); i++)
    if (entries_[i].name == name) {
      entries_[i].shape = shape;
      return SpriteId(i);
    }
  entries_.push_back({std::move(name), shape});
  return SpriteId(entries_.size() - 1);
}

std::optional<SpriteId> SpriteRegistry::find(std::string_view name) const {
  for (size_t i = 0; i < entries_.size(); i++)
    if (entries_[i].name == name) return SpriteId(i);
  return std::nullopt;
}

// The reference points into the vector, so do not hold it across an add() that may grow the
// storage.
const SpriteShape& SpriteRegistry::shape(SpriteId id) const {
  // The fallback relies on the constructor having filled entry 0.
  return id < entries_.size() ? entries_[id].shape : entries_[sprites::kWhite].shape;
}

const std::string& SpriteRegistry::name(SpriteId id) const {
  return id < entries_.size() ? entries_[id].name : entries_[sprites::kWhite].name;
}

}  // namespace zk::ui
