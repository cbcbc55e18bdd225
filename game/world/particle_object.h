#pragma once
// The poolable root of a particle effect: the effect's systems, whether it goes back to the auto pooler (one-shot
// effects the sweep reclaims) or the plain one (effects their owner returns), and the few moves its user makes.
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object_template.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "game/world/i_generic_pool_element.h"

namespace zk {
class ParticleSystem;
class Transform;
}  // namespace zk

namespace Pooling {

class ParticleObject : public zk::Component, public IGenericPoolElement {
 public:
  // Designer values.
  bool _useAutoPooler = true;
  std::vector<zk::ParticleSystem*> _particleSystems;
  // The pose the effect is authored in: instantiating through a pooler resets the root's pose, so the
  // template's local rotation and scale are kept here.
  zk::Quaternion TemplateRotation = zk::Quaternion::identity();
  zk::Vector3 TemplateScale{1, 1, 1};

  int PoolRef() const override { return _poolRef; }
  void SetPoolRef(int ref) override { _poolRef = ref; }
  // No listed system is alive (playing or holding particles, children included); an empty list is.
  bool IsAvailable() const override;
  void Commission() override;
  void Decommission() override;

  bool UseAutoPooler() const { return _useAutoPooler; }
  // Re-parents keeping the world position.
  void ParentTo(zk::Transform* parent);
  // Re-parents, then sets the local position.
  void ParentTo(zk::Transform* parent, zk::Vector3 localPos);
  void SetPosition(zk::Vector3 pos);
  void SetRotation(zk::Quaternion rotation);  // local
  void EnableEmission();
  void DisableEmission();
  void SetWorldSpace();
  // Makes room for the emission states kept at the first commission (called when an instance is built).
  void ReserveInitialState() { _initialEmissionState.reserve(_particleSystems.size()); }

 private:
  bool _initialValuesSet = false;
  // Filled at the first commission; its room is made when the instance is built, so reuse never allocates.
  std::vector<std::pair<zk::ParticleSystem*, bool>> _initialEmissionState;
  int _poolRef = 0;
};

// A template whose root carries a ParticleObject. Its pooler choice is known before any instance exists (the
// effects manager picks the pooler by it), and the pose the builder gives the root is kept as the object's
// TemplateRotation and TemplateScale.
zk::TemplatePtr makeParticleObjectTemplate(std::string name, bool useAutoPooler, zk::ObjectTemplate::Builder build);
// The pooler choice of a template made above; any other template counts as auto-pooled (the default).
bool templateUsesAutoPooler(const zk::TemplatePtr& tpl);

}  // namespace Pooling
