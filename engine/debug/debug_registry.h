#pragma once
// Debug commands that game code offers a developer: buttons, number and switch fields, read-outs and an
// editable key/value table, grouped under section names. The desktop backend draws them as a panel; tests
// and tools reach the very same entries by section and label, so what a test presses is what the panel
// presses.
//
// Entries belong to the DebugSection handle that added them: when the handle goes (with the scene object
// holding it), its entries go too, so nothing calls into a torn-down scene. A handle may outlive its
// registry (the world went first); it then owns nothing.
//
//   zk::debug::DebugSection money = zk::debug::DebugRegistry::of(world).section("Currency");
//   money.button("+1000 coins", [] { ... }).text("Balance", [] { return ...; });
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/core/world_system.h"

namespace zk {
class World;
}

namespace zk::debug {

struct Button {
  std::function<void()> press;
};
template <class T>
struct Field {
  std::function<T()> get;
  std::function<void(T)> set;
};
using IntField = Field<std::int64_t>;
using FloatField = Field<double>;
using BoolField = Field<bool>;
struct Text {
  std::function<std::string()> get;
};
struct TableRow {
  std::string key;
  std::string value;
  std::string note;  // shown beside the value ("restart needed")
};
struct Table {
  std::function<std::vector<TableRow>()> rows;
  // Empty when the value was taken, else why it was refused (the panel shows it beside the row).
  std::function<std::string(const std::string& key, const std::string& value)> edit;
};
using Control = std::variant<Button, IntField, FloatField, BoolField, Text, Table>;

struct DebugEntry {
  std::string section;
  std::string label;
  Control control;
  std::uint64_t owner = 0;  // the DebugSection that added it
};

namespace detail {
struct Entries {
  std::vector<DebugEntry> list;  // registration order
  std::uint64_t nextOwner = 1;
  std::uint64_t revision = 0;
};
}  // namespace detail

class DebugSection {
 public:
  DebugSection() = default;  // owns nothing
  ~DebugSection() { reset(); }
  DebugSection(DebugSection&& other) noexcept;
  DebugSection& operator=(DebugSection&& other) noexcept;
  DebugSection(const DebugSection&) = delete;
  DebugSection& operator=(const DebugSection&) = delete;

  DebugSection& button(std::string label, std::function<void()> press);
  DebugSection& intField(std::string label, std::function<std::int64_t()> get, std::function<void(std::int64_t)> set);
  DebugSection& floatField(std::string label, std::function<double()> get, std::function<void(double)> set);
  DebugSection& boolField(std::string label, std::function<bool()> get, std::function<void(bool)> set);
  DebugSection& text(std::string label, std::function<std::string()> get);
  DebugSection& table(std::string label, std::function<std::vector<TableRow>()> rows,
                      std::function<std::string(const std::string& key, const std::string& value)> edit);

  // Removes this handle's entries now.
  void reset();
  const std::string& name() const { return name_; }

 private:
  friend class DebugRegistry;
  DebugSection(std::weak_ptr<detail::Entries> entries, std::string name, std::uint64_t owner)
      : entries_(std::move(entries)), name_(std::move(name)), owner_(owner) {}
  DebugSection& add(std::string label, Control control);

  std::weak_ptr<detail::Entries> entries_;
  std::string name_;
  std::uint64_t owner_ = 0;
};

// One per world (a world system). Several handles may fill the same section; the panel shows a section where
// its first entry was added.
class DebugRegistry : public WorldSystem {
 public:
  explicit DebugRegistry(World&) : entries_(std::make_shared<detail::Entries>()) {}
  static DebugRegistry& of(World& world);

  [[nodiscard]] DebugSection section(std::string name);

  const std::vector<DebugEntry>& entries() const { return entries_->list; }
  // Changes whenever an entry is added or removed: a drawer caching the layout compares it.
  std::uint64_t revision() const { return entries_->revision; }
  // The first entry with this section and label; null when none.
  const DebugEntry* find(std::string_view section, std::string_view label) const;

  // What a press or an edit in the panel does, by name. False (with a logged line naming the entry) when
  // there is no such entry or it is of another kind.
  bool press(std::string_view section, std::string_view label) const;
  bool setInt(std::string_view section, std::string_view label, std::int64_t value) const;
  bool setFloat(std::string_view section, std::string_view label, double value) const;
  bool setBool(std::string_view section, std::string_view label, bool value) const;
  // The table's answer: empty when taken; a refusal, or a line naming a missing table.
  std::string edit(std::string_view section, std::string_view label, const std::string& key,
                   const std::string& value) const;

 private:
  template <class C>
  const C* control(std::string_view section, std::string_view label, const char* kind) const;
  template <class T>
  bool setField(std::string_view section, std::string_view label, T value, const char* kind) const;

  std::shared_ptr<detail::Entries> entries_;
};

}  // namespace zk::debug
