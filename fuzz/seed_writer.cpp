// Writes a few streams of our own writer into a folder, as extra fuzzing seeds: the game's records and the
// collection layouts, with the shapes the reader must follow (value types, shared objects, null runs).
#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/core/atomic_write.h"
#include "engine/serialization/collection_records.h"
#include "engine/serialization/writer.h"

using namespace zk::nrbf;

namespace {

// Builds a document whose root object has one member for each collection layout, next to plain
// values and an empty member.
Document collections() {
  Document doc;
  NetList<std::string> skins;
  skins.addRange({"skin_default", "skin_duck", "skin_duck"});
  NetDictionary<std::int32_t> levels;
  levels.add("speed", 3);
  levels.add("boost", 1);
  NetHashSet ids;
  ids.add("a");
  ClassObject holder("Seed.Holder", "Seed, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null");
  holder.add("flag", Value::boolean(true));
  holder.add("count", Value::int64(-7));
  holder.add("name", MemberType::string(), Value::string("seed"));
  holder.add("skins", stringListType(), makeStringList(doc, skins));
  holder.add("levels", stringIntDictionaryType(), makeStringIntDictionary(doc, levels));
  holder.add("ids", stringHashSetType(), makeStringHashSet(doc, ids));
  holder.add("ints", MemberType::primitiveArray(PrimitiveType::Int32), makeInt32Array(doc, {1, 2, 3}));
  holder.add("none", MemberType::object(), Value());
  NetDictionary<Value> objects;
  // The element class is named by the same name and library here, in the member's type and in the
  // dictionary builder; change one and the others must follow.
  ClassObject prop("Seed.Prop", holder.library);
  prop.add("Value", Value::float64(0.5));
  objects.add("p", Value::object(doc.add(prop)));
  holder.add("props", stringObjectDictionaryType({"Seed.Prop", holder.library}),
             makeStringObjectDictionary(doc, objects, {"Seed.Prop", holder.library}));
  // The holder goes in last because it is moved from here: its members and the reads of
  // holder.library above need it intact.
  doc.root = Value::object(doc.add(std::move(holder)));
  return doc;
}

Document arrays() {
  Document doc;
  // Slots start out empty and only 0, 100 to 103 and 299 are filled, which leaves runs of 99 (1 to
  // 99) and 195 (104 to 298) empty slots.
  std::vector<Value> sparse(300);
  sparse[0] = Value::string("first");
  sparse[299] = Value::character(U'\u00e9');
  ArrayObject rect = ArrayObject::single(MemberType::ofPrimitive(PrimitiveType::Int16),
                                         {Value::int16(1), Value::int16(2), Value::int16(3), Value::int16(4)});
  rect.shape = ArrayShape::RectangularOffset;
  // The lengths must multiply to the number of values given above: 2 x 2 = 4. With the lower
  // bounds below, the indices run 1 to 2 and -1 to 0.
  rect.lengths = {2, 2};
  rect.lowerBounds = {1, -1};
  NodeId shared = doc.add(std::move(rect));
  // Both slots hold the same node id, so the graph has one array reached twice, not two equal
  // copies.
  sparse[100] = Value::object(shared);
  sparse[101] = Value::object(shared);
  sparse[102] = Value::decimal("12.5");
  sparse[103] = Value::dateTime(1234567, DateTimeKind::Utc);
  doc.root = Value::object(doc.add(ArrayObject::ofObjects(std::move(sparse))));
  return doc;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: nrbf_seed_writer FOLDER\n");
    return 2;
  }
  const std::filesystem::path dir(argv[1]);
  int n = 0;
  // Both documents are built before the first is written. They become writer-0.bin (collections)
  // and writer-1.bin (arrays); a failure ends the run with 1 and leaves an earlier file in place.
  for (const Document& doc : {collections(), arrays()}) {
    auto bytes = write(doc);
    if (!bytes || !zk::writeFileAtomic(dir / ("writer-" + std::to_string(n++) + ".bin"), *bytes)) return 1;
  }
  return 0;
}
