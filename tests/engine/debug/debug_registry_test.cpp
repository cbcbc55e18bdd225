#include "engine/debug/debug_registry.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/world.h"

namespace zk::debug {
namespace {

std::vector<std::string> labels(const DebugRegistry& r) {
  std::vector<std::string> out;
  for (const DebugEntry& e : r.entries()) out.push_back(e.section + "/" + e.label);
  return out;
}

TEST(DebugRegistry, EntriesGoWithTheHandleThatAddedThem) {
  World world;
  DebugRegistry& registry = DebugRegistry::of(world);
  DebugSection scene = registry.section("Scene");
  scene.button("a", [] {}).text("b", [] { return std::string("b"); });
  {
    DebugSection level = registry.section("Level");
    level.button("c", [] {});
    DebugSection more = registry.section("Scene");
    more.button("d", [] {});
    EXPECT_EQ(labels(registry), (std::vector<std::string>{"Scene/a", "Scene/b", "Level/c", "Scene/d"}));
  }
  EXPECT_EQ(labels(registry), (std::vector<std::string>{"Scene/a", "Scene/b"}))
      << "the handles that went took their own entries, and only those";

  // A moved handle hands its entries on: the empty one left behind removes nothing.
  std::optional<DebugSection> moved(std::move(scene));
  scene = DebugSection();
  EXPECT_EQ(registry.entries().size(), 2u);
  DebugSection other = registry.section("Other");
  other.button("e", [] {});
  other = std::move(*moved);  // assigning over a handle removes what it held before
  EXPECT_EQ(labels(registry), (std::vector<std::string>{"Scene/a", "Scene/b"}));
  other.reset();
  EXPECT_TRUE(registry.entries().empty());
}

TEST(DebugRegistry, AHandleThatOutlivesItsWorldOwnsNothing) {
  DebugSection kept;
  {
    World world;
    kept = DebugRegistry::of(world).section("Scene");
    kept.button("a", [] {});
  }
  kept.button("b", [] {});  // the registry is gone: nothing to add to, nothing to crash on
  kept.reset();
}

// What the panel does on a press or an edit reaches the game's function, by section and label; a wrong
// name or kind is refused rather than calling something else.
TEST(DebugRegistry, PressesAndEditsReachTheFunctionsTheGameGave) {
  World world;
  DebugRegistry& registry = DebugRegistry::of(world);
  int presses = 0;
  std::int64_t level = 1;
  double speed = 0.5;
  bool online = true;
  std::vector<std::string> edits;
  DebugSection s = registry.section("S");
  s.button("press", [&] { presses++; })
      .intField(
          "level", [&] { return level; }, [&](std::int64_t v) { level = v; })
      .floatField(
          "speed", [&] { return speed; }, [&](double v) { speed = v; })
      .boolField(
          "online", [&] { return online; }, [&](bool v) { online = v; })
      .table(
          "values",
          [] {
            return std::vector<TableRow>{{"k", "1", ""}};
          },
          [&](const std::string& key, const std::string& value) {
            edits.push_back(key + "=" + value);
            return value == "bad" ? std::string("refused") : std::string();
          });

  EXPECT_TRUE(registry.press("S", "press"));
  EXPECT_TRUE(registry.setInt("S", "level", 7));
  EXPECT_TRUE(registry.setFloat("S", "speed", 2.25));
  EXPECT_TRUE(registry.setBool("S", "online", false));
  EXPECT_EQ(registry.edit("S", "values", "k", "2"), "");
  EXPECT_EQ(registry.edit("S", "values", "k", "bad"), "refused");
  EXPECT_EQ(presses, 1);
  EXPECT_EQ(level, 7);
  EXPECT_EQ(speed, 2.25);
  EXPECT_FALSE(online);
  EXPECT_EQ(edits, (std::vector<std::string>{"k=2", "k=bad"}));

  struct Miss {
    const char* section;
    const char* label;
  };
  for (const Miss& m : {Miss{"S", "nothing"}, Miss{"T", "press"}, Miss{"S", "level"}}) {
    SCOPED_TRACE(std::string(m.section) + "/" + m.label);
    EXPECT_FALSE(registry.press(m.section, m.label));
  }
  EXPECT_FALSE(registry.setInt("S", "speed", 1)) << "a number field is not a whole-number field";
  EXPECT_NE(registry.edit("S", "press", "k", "1"), "");
  EXPECT_EQ(presses, 1);
  EXPECT_EQ(level, 7);
}

// A command may take down what registered it (a scene reload): its own entry goes while it runs.
TEST(DebugRegistry, APressMayRemoveItsOwnEntry) {
  World world;
  DebugRegistry& registry = DebugRegistry::of(world);
  auto section = std::make_unique<DebugSection>(registry.section("S"));
  int ran = 0;
  section->button("close", [&, text = std::string(64, 'x')] {
    section.reset();
    ran += int(text.size());  // the closure's own state is still there after its entry went
  });
  EXPECT_TRUE(registry.press("S", "close"));
  EXPECT_EQ(ran, 64);
  EXPECT_TRUE(registry.entries().empty());
}

}  // namespace
}  // namespace zk::debug
