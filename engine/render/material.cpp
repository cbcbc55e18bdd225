/*
 * Builds materials and gives each one constructed here an id from a shared atomic counter; the
 * unlit and water factories start from make and then adjust a few fields.
 */
#include "engine/render/material.h"

#include <atomic>

namespace zk {
namespace {
// Starts at 1, so the first material does not get 0.
std::atomic<uint64_t> gNextMaterialId{1};
}

Material::Material() : id_(gNextMaterialId++) {}

Material::Material(Color c, std::string n) : name(std::move(n)), color(c), id_(gNextMaterialId++) {}

std::shared_ptr<Material> Material::make(Color c, std::string n) { return std::make_shared<Material>(c, std::move(n)); }

std::shared_ptr<Material> Material::makeUnlit(Color c, std::string n) {
  auto m = make(c, std::move(n));
  m->lit = false;
  return m;
}

std::shared_ptr<Material> Material::makeWater(std::string n) {
  auto m = make(Color::white(), std::move(n));
  m->water = true;
  m->specular = 0.8f;
  m->shininess = 64;
  return m;
}

}  // namespace zk
