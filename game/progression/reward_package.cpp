/*
 * Converts the reward record to and from the document form that the save file holds. Both
 * directions use the same class name and member names, so a renamed member would be read as absent
 * and fall back to its default. Reading tolerates absent members but refuses a wrong root or a
 * value that is not an integer.
 */
#include "game/progression/reward_package.h"

#include "game/profile/game_library.h"

namespace OfflineReward {

zk::nrbf::Document RewardPackage::ToDocument() const {
  zk::nrbf::Document doc;
  zk::nrbf::ClassObject c{std::string(ClassName), std::string(PlayerControl::kGameLibrary)};
  c.add("LastRewardDateTime", zk::nrbf::Value::int64(LastRewardDateTime));
  c.add("TotalMinutes", zk::nrbf::Value::int64(TotalMinutes));
  // The object joins the document first; the root then refers to it through what add returns.
  doc.root = zk::nrbf::Value::object(doc.add(std::move(c)));
  return doc;
}

std::optional<RewardPackage> RewardPackage::FromDocument(const zk::nrbf::Document& doc, std::string* error) {
  auto fail = [&](std::string why) -> std::optional<RewardPackage> {
    if (error) *error = std::move(why);
    return std::nullopt;
  };
  const zk::nrbf::ClassObject* root = doc.rootClass();
  if (!root || root->typeName != ClassName) return fail("the root is not a " + std::string(ClassName));
  // Filled locally, so a bad second member returns no half-read record.
  RewardPackage record;
  for (auto [name, field] :
       {std::pair{"LastRewardDateTime", &record.LastRewardDateTime}, std::pair{"TotalMinutes", &record.TotalMinutes}}) {
    const zk::nrbf::Value* v = root->get(name);
    if (!v) continue;  // a member the writer did not know keeps its default
    auto number = v->isPrimitive() ? v->toInt64() : std::nullopt;
    if (!number) return fail(std::string(name) + " is not an integer");
    *field = *number;
  }
  return record;
}

}  // namespace OfflineReward
