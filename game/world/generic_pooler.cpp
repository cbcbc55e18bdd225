/*
 * Reuses idle objects per template and builds new ones only when none is left. obtain finds or
 * creates the template's pool, and ObtainElement commissions an idle element or instantiates one.
 * A new element is given its pool's identity, which ReturnToPool later looks up, so it finds its
 * way back without its template.
 */
#include "game/world/generic_pooler.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/world.h"

namespace Pooling {

GenericPool& GenericPooler::InstantiatePool(const zk::TemplatePtr& tpl) {
  auto pool = std::make_unique<GenericPool>();
  pool->Template = tpl;
  pool->identity = nextIdentity_++;
  // Room for the idle elements a busy run hands back at once: a list growing late in a session would
  // allocate in an ordinary frame.
  pool->AvailableElements.reserve(32);
  // The pool is owned through a unique_ptr, so this reference and the pointers in both maps stay
  // valid when pools_ grows.
  GenericPool& ref = *pool;
  PoolerLibrary[tpl->id()] = &ref;
  HashReference[ref.identity] = &ref;
  pools_.push_back(std::move(pool));
  return ref;
}

const GenericPool* GenericPooler::poolOf(const zk::TemplatePtr& tpl) const {
  auto it = PoolerLibrary.find(tpl->id());
  return it == PoolerLibrary.end() ? nullptr : it->second;
}

zk::GameObject* GenericPooler::obtain(const zk::TemplatePtr& tpl) {
  if (!tpl) return nullptr;
  auto it = PoolerLibrary.find(tpl->id());
  GenericPool& pool = it != PoolerLibrary.end() ? *it->second : InstantiatePool(tpl);
  return ObtainElement(pool);
}

zk::GameObject* GenericPooler::rootOf(IGenericPoolElement* e) {
  // The interface does not derive from Component, so this casts across the object and gives null
  // for an element that is no component.
  auto* c = dynamic_cast<zk::Component*>(e);
  return c ? c->gameObject() : nullptr;
}

IGenericPoolElement* GenericPooler::findElement(zk::GameObject* root) {
  if (auto* e = root->getComponent<IGenericPoolElement>()) return e;
  return root->getComponentInChildren<IGenericPoolElement>(true);
}

IGenericPoolElement* GenericPooler::takeIdle(GenericPool& pool) {
  auto& idle = pool.AvailableElements;
  while (!idle.empty()) {
    IGenericPoolElement* e = idle.front().get();
    idle.erase(idle.begin());
    if (e) return e;
  }
  return nullptr;
}

zk::GameObject* GenericPooler::ObtainElement(GenericPool& pool) {
  if (IGenericPoolElement* e = takeIdle(pool)) {
    e->Commission();
    zk::GameObject* go = rootOf(e);
    // The element's component may sit below the template's root.
    return go ? go->transform().root()->gameObject() : nullptr;
  }
  return InstantiateElement(pool);
}

zk::GameObject* GenericPooler::InstantiateElement(GenericPool& pool) {
  zk::GameObject* go = pool.Template->instantiate(world());
  if (!go) return nullptr;
  if (IGenericPoolElement* e = findElement(go)) {
    e->SetPoolRef(pool.identity);
    e->Commission();
  } else {
    // The object is still handed out, but without an element it cannot come back to the pool.
    zk::log::get("pooling")->error("Unable to find component on generic pool element {}", go->name());
  }
  return go;
}

void GenericPooler::ReturnToPool(IGenericPoolElement* element, int poolHashRef) {
  auto it = HashReference.find(poolHashRef);
  // An identity from another pooler, or the 0 of a ParticleObject that was never pooled, matches
  // nothing and is ignored.
  if (it == HashReference.end() || !element) return;
  auto& idle = it->second->AvailableElements;
  // A second return of the same element is dropped; listed twice, it would be handed to two users
  // at once.
  if (std::none_of(idle.begin(), idle.end(), [element](const PoolElementRef& r) { return r.is(element); }))
    idle.emplace_back(element);
}

}  // namespace Pooling
