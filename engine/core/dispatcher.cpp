/*
 * Runs queued tasks and two sets of repeated routines while their callbacks add or remove others.
 * Work added during a pass goes to a separate vector, and removeRoutine only marks an entry, so
 * neither shifts the vector being walked.
 */
#include "engine/core/dispatcher.h"

#include <algorithm>

namespace zk {

Dispatcher::Dispatcher() {
  pending_.reserve(256);
  running_.reserve(256);
}

void Dispatcher::runQueue() {
  // The swap also hands back the emptied vector, so both keep their storage.
  running_.swap(pending_);
  for (size_t i = 0; i < running_.size(); i++) running_[i]();
  running_.clear();
}

uint64_t Dispatcher::add(List& list, MicroRoutine r) {
  uint64_t id = nextId_++;
  list.added.push_back({id, std::move(r)});
  return id;
}

void Dispatcher::removeRoutine(uint64_t id) {
  for (List* l : {&frame_, &step_}) {
    for (auto& e : l->active)
      if (e.id == id) e.removed = true;
    for (auto& e : l->added)
      if (e.id == id) e.removed = true;
  }
}

void Dispatcher::run(List& list) {
  for (auto& e : list.added) list.active.push_back(std::move(e));
  list.added.clear();
  bool anyRemoved = false;
  for (size_t i = 0; i < list.active.size(); i++) {
    Entry& e = list.active[i];
    if (e.removed) {
      anyRemoved = true;
      continue;
    }
    if (!e.fn()) {
      list.active[i].removed = true;
      anyRemoved = true;
    }
  }
  // An entry marked after its turn may stay until the next run, which skips and erases it.
  if (anyRemoved) std::erase_if(list.active, [](const Entry& e) { return e.removed; });
}

void Dispatcher::clear() {
  pending_.clear();
  running_.clear();
  frame_ = {};
  step_ = {};
}

}  // namespace zk
