#pragma once
// Small builders for the HUD and the start screen. Nothing made here catches the pointer: a tap anywhere on these
// screens belongs to the game (a shift, or the start of a run).
#include <string>

#include "engine/math/color.h"
#include "engine/math/vector3.h"
#include "engine/ui/sprite_registry.h"

namespace zk {
class Component;
class Transform;
class World;
}  // namespace zk

namespace zk::ui {
class Image;
class Label;
class RectTransform;
}  // namespace zk::ui

namespace UI::parts {

// The rect of a UI component's object (usable before the component has woken).
zk::ui::RectTransform* rectOf(const zk::Component* c);
// An empty element of `size`, centred on its parent.
zk::ui::RectTransform* node(zk::World& w, std::string name, zk::Transform* parent, zk::Vector2 size);
zk::ui::Image* image(zk::World& w, std::string name, zk::Transform* parent, zk::ui::SpriteId sprite, zk::Color color,
                     zk::Vector2 size);
// A radial image whose fill grows from its top.
zk::ui::Image* arc(zk::World& w, std::string name, zk::Transform* parent, zk::ui::SpriteId sprite, zk::Color color,
                   float diameter);
zk::ui::Label* label(zk::World& w, std::string name, zk::Transform* parent, std::string text, float fontSize,
                     zk::Vector2 size);

}  // namespace UI::parts
