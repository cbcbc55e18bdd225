/*
 * Forwards requests and returns to the cached poolers. Until Cache has found a pooler, or once it
 * is destroyed, requests to it give null and returns do nothing, so callers must check the result.
 */
#pragma once
// The one way the game reaches its two poolers. Cache() finds them in the loaded scenes.
#include "game/world/auto_pooler.h"
#include "game/world/generic_pooler.h"

namespace Pooling {

class PoolingExt {
 public:
  static void Cache();
  static AutoPooler* GetAutoPooler() { return _autoPooler.get(); }
  static GenericPooler* GetGenericPooler() { return _genericPooler.get(); }

  template <class T>
  static T* Pool(const zk::TemplatePtr& tpl) {
    return _genericPooler ? _genericPooler->InstantiateFromPool<T>(tpl) : nullptr;
  }
  template <class T>
  static T* Pool(const zk::TemplatePtr& tpl, zk::Vector3 position) {
    return _genericPooler ? _genericPooler->InstantiateFromPool<T>(tpl, position) : nullptr;
  }
  template <class T>
  static T* AutoPool(const zk::TemplatePtr& tpl) {
    return _autoPooler ? _autoPooler->InstantiateFromPool<T>(tpl) : nullptr;
  }
  template <class T>
  static T* AutoPool(const zk::TemplatePtr& tpl, zk::Vector3 position) {
    return _autoPooler ? _autoPooler->InstantiateFromPool<T>(tpl, position) : nullptr;
  }
  // Elements must go back through the function for the pooler that built them. Identities are
  // numbered across both poolers, so the wrong one finds no pool and the element is not kept for
  // reuse.
  static void ReturnToPool(IGenericPoolElement* e) {
    if (_genericPooler && e) _genericPooler->ReturnToPool(e, e->PoolRef());
  }
  static void ReturnToAutoPool(IGenericPoolElement* e) {
    if (_autoPooler && e) _autoPooler->ReturnToPool(e, e->PoolRef());
  }

 private:
  static inline zk::Ref<AutoPooler> _autoPooler;
  static inline zk::Ref<GenericPooler> _genericPooler;
};

}  // namespace Pooling
