/*
 * Keeps one list of debug controls per registry, filled through section handles and read by
 * section and label. A handle reaches the list through a weak pointer and stamps each control it
 * adds with its owner number, which is how its reset later finds them. The registry looks a
 * control up with a linear scan, checks its kind, then runs the stored function. Additions and
 * removals raise a shared revision number.
 */
#include "engine/debug/debug_registry.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/world.h"

namespace zk::debug {
namespace {

auto debugLog() { return log::get("debug"); }

}  // namespace

// A moved-from handle's registry pointer is empty, so it removes nothing.
DebugSection::DebugSection(DebugSection&& other) noexcept
    : entries_(std::move(other.entries_)), name_(std::move(other.name_)), owner_(other.owner_) {}

DebugSection& DebugSection::operator=(DebugSection&& other) noexcept {
  if (this != &other) {
    // Without this, entries added under the old owner number would stay listed with no handle left
    // to remove them.
    reset();
    entries_ = std::move(other.entries_);
    name_ = std::move(other.name_);
    owner_ = other.owner_;
  }
  return *this;
}

void DebugSection::reset() {
  if (auto entries = entries_.lock(); entries && owner_) {
    // Matches the owner, not the section name, because two handles may share a name. With owners
    // 1, 2, 1 in the list, resetting handle 1 leaves only the entry of handle 2.
    const auto gone = std::erase_if(entries->list, [&](const DebugEntry& e) { return e.owner == owner_; });
    // Goes up once however many entries went, and not at all when none did, so a cached layout
    // stays valid.
    if (gone) entries->revision++;
  }
  entries_.reset();
  owner_ = 0;
}

// The typed adders all end here. On a handle that owns nothing, or whose registry is gone, the
// control is dropped silently and chaining still works.
DebugSection& DebugSection::add(std::string label, Control control) {
  if (auto entries = entries_.lock(); entries && owner_) {
    // The name is copied because later entries need it too. Growing the vector may move its
    // entries, so a pointer from find() must not be kept across an add.
    entries->list.push_back({name_, std::move(label), std::move(control), owner_});
    entries->revision++;
  }
  return *this;
}

DebugSection& DebugSection::button(std::string label, std::function<void()> press) {
  return add(std::move(label), Button{std::move(press)});
}
DebugSection& DebugSection::intField(std::string label, std::function<std::int64_t()> get,
                                     std::function<void(std::int64_t)> set) {
  return add(std::move(label), IntField{std::move(get), std::move(set)});
}
DebugSection& DebugSection::floatField(std::string label, std::function<double()> get,
                                       std::function<void(double)> set) {
  return add(std::move(label), FloatField{std::move(get), std::move(set)});
}
DebugSection& DebugSection::boolField(std::string label, std::function<bool()> get, std::function<void(bool)> set) {
  return add(std::move(label), BoolField{std::move(get), std::move(set)});
}
DebugSection& DebugSection::text(std::string label, std::function<std::string()> get) {
  return add(std::move(label), Text{std::move(get)});
}
DebugSection& DebugSection::table(std::string label, std::function<std::vector<TableRow>()> rows,
                                  std::function<std::string(const std::string&, const std::string&)> edit) {
  return add(std::move(label), Table{std::move(rows), std::move(edit)});
}

DebugRegistry& DebugRegistry::of(World& world) { return world.system<DebugRegistry>(); }

DebugSection DebugRegistry::section(std::string name) {
  // Numbering starts at 1, which leaves 0 to mean no owner. Asking twice for the same name gives
  // two independent handles.
  return DebugSection(entries_, std::move(name), entries_->nextOwner++);
}

const DebugEntry* DebugRegistry::find(std::string_view section, std::string_view label) const {
  for (const DebugEntry& e : entries_->list)
    if (e.section == section && e.label == label) return &e;
  return nullptr;
}

template <class C>
const C* DebugRegistry::control(std::string_view section, std::string_view label, const char* kind) const {
  const DebugEntry* e = find(section, label);
  // A missing entry and one of another kind both end as null and share the warning. Only the first
  // match is tried, even if a later duplicate has the right kind.
  const C* c = e ? std::get_if<C>(&e->control) : nullptr;
  if (!c) debugLog()->warn("no debug {} '{}' in section '{}'", kind, label, section);
  return c;
}

// Each call copies the function first: it may remove entries, its own among them.
bool DebugRegistry::press(std::string_view section, std::string_view label) const {
  const Button* b = control<Button>(section, label, "button");
  // A button stored with an empty function also returns false, but without a logged line.
  if (!b || !b->press) return false;
  auto press = b->press;
  press();
  return true;
}

// The value's type selects the field kind, so setInt on a floating-point field fails with a
// warning instead of converting.
template <class T>
bool DebugRegistry::setField(std::string_view section, std::string_view label, T value, const char* kind) const {
  const Field<T>* f = control<Field<T>>(section, label, kind);
  if (!f || !f->set) return false;
  auto set = f->set;
  set(value);
  return true;
}

bool DebugRegistry::setInt(std::string_view section, std::string_view label, std::int64_t value) const {
  return setField(section, label, value, "whole-number field");
}
bool DebugRegistry::setFloat(std::string_view section, std::string_view label, double value) const {
  return setField(section, label, value, "number field");
}
bool DebugRegistry::setBool(std::string_view section, std::string_view label, bool value) const {
  return setField(section, label, value, "switch");
}

std::string DebugRegistry::edit(std::string_view section, std::string_view label, const std::string& key,
                                const std::string& value) const {
  const Table* t = control<Table>(section, label, "table");
  // An empty string would mean the value was taken, so a table without an edit function must
  // answer with text too.
  if (!t || !t->edit) return "no debug table '" + std::string(label) + "' in section '" + std::string(section) + "'";
  auto edit = t->edit;
  return edit(key, value);
}

}  // namespace zk::debug
