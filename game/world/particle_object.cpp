/*
 * Makes particle effects poolable and lets the pooler be known from the template alone.
 * makeParticleObjectTemplate stores the choice in the template's deleter and copies it into the
 * instances it builds. Commission and Decommission bracket one use, and Decommission goes by the
 * instance's flag, so an effect has to be obtained from the pooler that flag names.
 */
#include "game/world/particle_object.h"

#include "engine/core/game_object.h"
#include "engine/particles/particle_system.h"
#include "game/world/pooling_ext.h"

namespace Pooling {
namespace {

// The choice rides on the template's shared pointer (as its deleter), so nothing global keeps it.
struct ParticleTemplateDeleter {
  bool useAutoPooler = true;
  void operator()(const zk::ObjectTemplate* t) const { delete t; }
};

}  // namespace

zk::TemplatePtr makeParticleObjectTemplate(std::string name, bool useAutoPooler, zk::ObjectTemplate::Builder build) {
  auto wrapped = [useAutoPooler, build = std::move(build)](zk::World& w) -> zk::GameObject* {
    zk::GameObject* root = build ? build(w) : nullptr;
    if (!root) return nullptr;
    if (auto* po = root->getComponent<ParticleObject>()) {
      po->_useAutoPooler = useAutoPooler;
      po->TemplateRotation = root->transform().localRotation();
      po->TemplateScale = root->transform().localScale();
      // Runs after the builder, because the room reserved is the number of systems it has listed.
      po->ReserveInitialState();
    }
    return root;
  };
  // std::make_shared takes no deleter, so the template is created with new; std::get_deleter can
  // then find the choice again.
  return zk::TemplatePtr(new zk::ObjectTemplate(std::move(name), std::move(wrapped)),
                         ParticleTemplateDeleter{useAutoPooler});
}

bool templateUsesAutoPooler(const zk::TemplatePtr& tpl) {
  const auto* d = std::get_deleter<ParticleTemplateDeleter>(tpl);
  return d ? d->useAutoPooler : true;
}

bool ParticleObject::IsAvailable() const {
  for (const zk::ParticleSystem* s : _particleSystems)
    if (s && s->isAlive(true)) return false;
  return true;
}

void ParticleObject::Commission() {
  // The first use records which systems emit, and later uses restore that, since DisableEmission
  // may have switched them off. Null systems are skipped here, so the restoring loop needs no
  // check.
  if (!_initialValuesSet) {
    for (zk::ParticleSystem* s : _particleSystems)
      if (s) _initialEmissionState.emplace_back(s, s->emissionEnabled());
    _initialValuesSet = true;
  } else {
    for (auto& [system, on] : _initialEmissionState) system->setEmissionEnabled(on);
  }
  // Activated last, so the systems wake with their emission already set.
  gameObject()->setActive(true);
}

void ParticleObject::Decommission() {
  gameObject()->setActive(false);
  // An idle effect hangs under no one: the pooler finds a reused element through its root object, and a
  // parent destroyed later must not take the idle element with it.
  if (transform().parent()) transform().setParent(nullptr, true);
  if (_useAutoPooler)
    PoolingExt::ReturnToAutoPool(this);
  else
    PoolingExt::ReturnToPool(this);
}

void ParticleObject::ParentTo(zk::Transform* parent) { transform().setParent(parent, true); }

void ParticleObject::ParentTo(zk::Transform* parent, zk::Vector3 localPos) {
  transform().setParent(parent, true);
  // Must follow the re-parenting, which recomputes the local position to keep the world position.
  transform().setLocalPosition(localPos);
}

void ParticleObject::SetPosition(zk::Vector3 pos) { transform().setPosition(pos); }

void ParticleObject::SetRotation(zk::Quaternion rotation) { transform().setLocalRotation(rotation); }

// Switches on even systems that were recorded as off; the next Commission puts them back.
void ParticleObject::EnableEmission() {
  for (zk::ParticleSystem* s : _particleSystems)
    if (s) s->setEmissionEnabled(true);
}

void ParticleObject::DisableEmission() {
  for (zk::ParticleSystem* s : _particleSystems)
    if (s) s->setEmissionEnabled(false);
}

void ParticleObject::SetWorldSpace() {
  for (zk::ParticleSystem* s : _particleSystems)
    if (s) s->setSimulationSpace(zk::ParticleSpace::World);
}

}  // namespace Pooling
