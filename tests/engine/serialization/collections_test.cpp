/*
 * Checks collections that copy the inner state of their .NET counterparts, such as capacity,
 * bucket count, version and slot order, because these values are written into the serialized
 * stream along with the elements. The first tests drive that state through adds, removes and
 * clears. The later ones turn collections into records in a Document and check their members, the
 * written bytes and what the readers accept.
 */
#include <gtest/gtest.h>

#include "engine/serialization/collection_records.h"
#include "engine/serialization/hash_primes.h"
#include "engine/serialization/reader.h"
#include "engine/serialization/writer.h"
#include "tests/engine/serialization/stream_bytes.h"

namespace zk::nrbf {
namespace {

TEST(HashPrimes, FollowTheRuntimeTableAndGrowthSeries) {
  struct Case {
    std::int32_t min, prime;
  };
  // The result is the first table entry not below the minimum, which need not be the next prime: 4
  // gives 7, not 5. For 7199370, past the end of the table, the next prime is searched for
  // instead.
  for (auto c : {Case{0, 3}, Case{3, 3}, Case{4, 7}, Case{8, 11}, Case{7199369, 7199369}, Case{7199370, 7199371}}) {
    EXPECT_EQ(hashPrime(c.min), c.prime) << c.min;
  }
  std::vector<std::int32_t> series{3};
  while (series.size() < 9) series.push_back(expandedHashPrime(series.back()));
  // Each step doubles the size and takes the prime for that: 3 gives 6 and so 7, 7 gives 14 and so
  // 17, 37 gives 74 and so 89.
  EXPECT_EQ(series, (std::vector<std::int32_t>{3, 7, 17, 37, 89, 197, 431, 919, 1931}));
}

TEST(NetListState, CapacityAndVersionFollowTheRuntime) {
  NetList<std::string> list;
  std::vector<std::int32_t> capacities;
  for (int i = 0; i < 9; ++i) {
    list.add(std::to_string(i));
    capacities.push_back(list.capacity());
  }
  // The first add allocates 4 places, and a full list doubles: the fifth add gives 8 and the ninth
  // 16.
  EXPECT_EQ(capacities, (std::vector<std::int32_t>{4, 4, 4, 4, 8, 8, 8, 8, 16}));
  EXPECT_EQ(list.version(), 9);

  NetList<std::string> ranged;
  ranged.addRange({"a", "b", "c", "d", "e"});  // at least what is needed: 5, not 4
  EXPECT_EQ(ranged.capacity(), 5);
  EXPECT_EQ(ranged.version(), 1);
  ranged.addRange({});
  EXPECT_EQ(ranged.version(), 2);  // counted even when empty
  EXPECT_TRUE(ranged.remove("c"));
  EXPECT_FALSE(ranged.remove("zz"));
  ranged.clear();
  // The two addRange calls, the successful remove and the clear make 4. The remove that found
  // nothing is not counted.
  EXPECT_EQ(ranged.version(), 4);
  EXPECT_EQ(ranged.capacity(), 5);

  auto copied = NetList<std::string>::fromCollection({"x", "y", "z"});
  // A copied list is sized to exactly what it holds and starts at version 0, unlike one filled by
  // adds.
  EXPECT_EQ(copied.capacity(), 3);
  EXPECT_EQ(copied.version(), 0);
  EXPECT_EQ(NetList<std::string>(10).capacity(), 10);
}

TEST(NetDictionaryState, BucketsVersionAndEntryOrderFollowTheRuntime) {
  NetDictionary<int> d;
  EXPECT_EQ(d.bucketCount(), 0);
  std::vector<std::int32_t> buckets;
  for (int i = 0; i < 18; ++i) {
    ASSERT_TRUE(d.add("k" + std::to_string(i), i));
    buckets.push_back(d.bucketCount());
  }
  // The table grows only when an add finds it full: the fourth add goes from 3 to 7, the eighth to
  // 17 and the eighteenth to 37.
  EXPECT_EQ(buckets, (std::vector<std::int32_t>{3, 3, 3, 7, 7, 7, 7, 17, 17, 17, 17, 17, 17, 17, 17, 17, 17, 37}));
  EXPECT_FALSE(d.add("k1", 100));  // no change, no version step
  EXPECT_EQ(d.version(), 18);
  d.set("k1", 100);  // the indexer's overwrite counts
  EXPECT_EQ(d.version(), 19);
  EXPECT_EQ(*d.find("k1"), 100);

  // A removed entry's slot is reused by the next add: serialisation order follows the slots.
  NetDictionary<int> order;
  order.add("a", 1);
  order.add("b", 2);
  order.add("c", 3);
  EXPECT_TRUE(order.remove("b"));
  order.add("d", 4);
  auto pairs = order.pairs();
  ASSERT_EQ(pairs.size(), 3u);
  EXPECT_EQ(pairs[0].first, "a");
  EXPECT_EQ(pairs[1].first, "d");
  EXPECT_EQ(pairs[2].first, "c");
  // Three adds, one remove and one more add make 5; reusing a slot does not change how the add is
  // counted.
  EXPECT_EQ(order.version(), 5);

  order.clear();
  EXPECT_EQ(order.bucketCount(), 3);  // buckets stay
  EXPECT_EQ(order.version(), 6);
  NetDictionary<int> empty;
  empty.clear();
  EXPECT_EQ(empty.version(), 0);  // clearing nothing counts nothing
  // A requested capacity is rounded up to a prime from the table, so 5 gives 7.
  EXPECT_EQ(NetDictionary<int>(5).bucketCount(), 7);

  // Mapping builds a new dictionary with another value type, yet it must carry over the bucket
  // count and version instead of counting its own adds.
  auto mapped = order.mapValues([](const std::string&, const int& v) { return v * 2.0; });
  EXPECT_EQ(mapped.bucketCount(), order.bucketCount());
  EXPECT_EQ(mapped.version(), order.version());
}

TEST(NetHashSetState, CapacityVersionAndSlotOrderFollowTheRuntime) {
  NetHashSet s;
  s.clear();
  EXPECT_EQ(s.version(), 1);  // the runtime counts a clear even on an empty set
  EXPECT_EQ(s.bucketCount(), 0);
  for (const char* e : {"a", "b", "c", "d"}) EXPECT_TRUE(s.add(e));
  EXPECT_FALSE(s.add("a"));
  EXPECT_EQ(s.bucketCount(), 7);
  // The clear counts 1 and the four successful adds 4; the refused second "a" adds nothing.
  EXPECT_EQ(s.version(), 5);
  EXPECT_TRUE(s.remove("b"));
  EXPECT_TRUE(s.add("e"));
  // "e" takes the slot that "b" left, so it is listed second although it was added last.
  EXPECT_EQ(s.elements(), (std::vector<std::string>{"a", "e", "c", "d"}));
  for (const char* e : {"a", "e", "c", "d"}) EXPECT_TRUE(s.remove(e));
  EXPECT_TRUE(s.add("z"));  // removing the last one resets the slots
  EXPECT_EQ(s.elements(), (std::vector<std::string>{"z"}));
}

TEST(CollectionRecords, EmptyAndCapacityStatesWriteTheirOwnLayouts) {
  Document doc;
  NetDictionary<std::int32_t> never;
  NetDictionary<std::int32_t> withCapacity(5);
  NetDictionary<std::int32_t> emptied;
  emptied.add("x", 1);
  // Adding and removing one entry leaves no elements but keeps 3 buckets and a version of 2. Such
  // a dictionary is written like one with a capacity, not like one that was never used.
  emptied.remove("x");
  auto members = [&](const Value& v) {
    std::vector<std::string> names;
    for (const auto& m : doc.classOf(v)->members) names.push_back(m.name);
    return names;
  };
  const std::vector<std::string> withoutPairs{"Version", "Comparer", "HashSize"};
  const std::vector<std::string> withPairs{"Version", "Comparer", "HashSize", "KeyValuePairs"};
  // With no buckets allocated the KeyValuePairs member is left out altogether; once there are
  // buckets it is written, even as an empty array.
  EXPECT_EQ(members(makeStringIntDictionary(doc, never)), withoutPairs);
  auto sized = makeStringIntDictionary(doc, withCapacity);
  EXPECT_EQ(members(sized), withPairs);
  EXPECT_EQ(*doc.classOf(sized)->get("HashSize"), Value::int32(7));
  EXPECT_TRUE(doc.arrayOf(*doc.classOf(sized)->get("KeyValuePairs"))->elements.empty());
  auto cleared = makeStringIntDictionary(doc, emptied);
  EXPECT_EQ(*doc.classOf(cleared)->get("HashSize"), Value::int32(3));
  EXPECT_EQ(*doc.classOf(cleared)->get("Version"), Value::int32(2));

  // An unused set has no member for its elements either, and its size member is called Capacity
  // rather than HashSize.
  EXPECT_EQ(members(makeStringHashSet(doc, NetHashSet())),
            (std::vector<std::string>{"Version", "Comparer", "Capacity"}));

  NetList<std::string> list(6);
  list.add("only");
  auto items = doc.arrayOf(*doc.classOf(makeStringList(doc, list))->get("_items"));
  ASSERT_NE(items, nullptr);
  // The array is written at the list's full capacity of 6, so the one string is followed by five
  // empty values.
  EXPECT_EQ(items->elements, (std::vector<Value>{Value::string("only"), {}, {}, {}, {}, {}}));
}

TEST(CollectionRecords, StringKeyedCollectionsShareOneComparerInTheStream) {
  Document doc;
  NetDictionary<std::int32_t> a, b;
  a.add("k", 1);
  NetHashSet set;
  set.add("s");
  ClassObject root("Holder", "");
  root.add("a", stringIntDictionaryType(), makeStringIntDictionary(doc, a));
  root.add("b", stringIntDictionaryType(), makeStringIntDictionary(doc, b));
  root.add("s", stringHashSetType(), makeStringHashSet(doc, set));
  doc.root = Value::object(doc.add(std::move(root)));
  auto bytes = write(doc);
  ASSERT_TRUE(bytes.ok()) << bytes.error().describe();
  const std::string name = equalityComparerTypeName(stringTypeRef());
  const std::string text(bytes->begin(), bytes->end());
  // The name appears in the layouts of the two dictionaries (an empty one has fewer members, so its own layout),
  // of the set, and in the one comparer record.
  std::size_t records = 0;
  // Each record that names the comparer's type contains this text, so counting it in the raw bytes
  // shows how many such records were written. A comparer for each collection would raise the
  // number.
  for (std::size_t at = text.find(name); at != std::string::npos; at = text.find(name, at + 1)) ++records;
  EXPECT_EQ(records, 4u);
  auto back = read(*bytes);
  ASSERT_TRUE(back.ok()) << back.error().describe();
  const ClassObject* r = back->rootClass();
  // Compares the members as stored, so equality means that the collections refer to one and the
  // same comparer object.
  auto comparerOf = [&](const char* member) { return *back->classOf(*r->get(member))->get("Comparer"); };
  EXPECT_EQ(comparerOf("a"), comparerOf("b"));
  EXPECT_EQ(comparerOf("a"), comparerOf("s"));
}

TEST(CollectionRecords, ArraysOfStringsAndIntsWriteSingleArrayRecords) {
  Document doc;
  ClassObject c("Arrays", "");
  c.add("names", MemberType::stringArray(), makeStringArray(doc, {"p", "q"}));
  c.add("counts", MemberType::primitiveArray(PrimitiveType::Int32), makeInt32Array(doc, {7, -1}));
  doc.root = Value::object(doc.add(std::move(c)));
  auto want = testing::StreamBytes::header();
  // Ids follow the order of writing from the root: the root is 1 and refers to its arrays as 2 and
  // 3, although both arrays were made before it.
  want.u8(4).i32(1).str("Arrays").i32(2).str("names").str("counts").hex("06 07 08").hex("09 02000000 09 03000000");
  // The strings take ids 4 and 5, after both arrays, because the root's references had already
  // used 2 and 3.
  want.u8(17).i32(2).i32(2).u8(6).i32(4).str("p").u8(6).i32(5).str("q");
  want.u8(15).i32(3).i32(2).u8(8).i32(7).i32(-1);
  want.end();
  auto got = write(doc);
  ASSERT_TRUE(got.ok());
  EXPECT_EQ(*got, want.bytes);
}

TEST(CollectionRecords, MalformedCollectionsAreReportedNotTrusted) {
  Document doc;
  ClassObject list(listTypeName(stringTypeRef()), "");
  list.add("_items", MemberType::stringArray(), makeStringArray(doc, {"a"}));
  // The list claims 5 elements while its array holds 1, so a reader that believed the size would
  // run past the end of the array.
  list.add("_size", Value::int32(5));
  list.add("_version", Value::int32(0));
  Value v = Value::object(doc.add(std::move(list)));
  auto r = readStringList(doc, v);
  ASSERT_FALSE(r.ok());
  EXPECT_NE(r.error().message.find("list size 5"), std::string::npos);
  // The same value is a list and not a dictionary, so the reader must refuse it by its class; the
  // next line passes a plain number, which is no object at all.
  EXPECT_FALSE(readStringIntDictionary(doc, v).ok());
  EXPECT_FALSE(readStringHashSet(doc, Value::int32(3)).ok());
}

}  // namespace
}  // namespace zk::nrbf
