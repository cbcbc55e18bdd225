/*
 * Tests the writer in two ways: by comparing its output byte for byte with streams built by hand
 * in StreamBytes, and by reading the output back and checking that the two graphs are equivalent.
 * Graphs are built from the inside out: adding an object to a Document yields a NodeId,
 * Value::object turns that into a reference, and the root is set last. The byte comparisons pin
 * down id numbering, record choice and record order, while the round trips cover the range of
 * values and array shapes. A last group feeds the writer broken graphs and checks the reason it
 * gives.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/serialization/collection_records.h"
#include "engine/serialization/equivalence.h"
#include "engine/serialization/reader.h"
#include "engine/serialization/writer.h"
#include "tests/engine/serialization/stream_bytes.h"

namespace zk::nrbf {
namespace {

using testing::StreamBytes;

// A failed write is reported here and gives an empty vector, so the caller's comparison with a
// stream that starts with a header fails too, and the value of a failed result is not touched.
std::vector<std::uint8_t> written(const Document& doc) {
  auto r = write(doc);
  EXPECT_TRUE(r.ok()) << (r.ok() ? "" : r.error().describe());
  return r.ok() ? r.value() : std::vector<std::uint8_t>{};
}

// The array is the root and takes id 1, so the first new string inside it gets id 2.
Document stringArrayDoc(const std::vector<Value>& items) {
  Document doc;
  doc.root = Value::object(doc.add(ArrayObject::ofStrings(items)));
  return doc;
}

// Round trip through bytes, checking the graph survives.
void expectRoundTrip(const Document& doc) {
  // ASSERT leaves this helper but not the calling test; it is needed before the dereference, which
  // requires a successful result.
  auto bytes = write(doc);
  ASSERT_TRUE(bytes.ok()) << bytes.error().describe();
  auto back = read(*bytes);
  ASSERT_TRUE(back.ok()) << back.error().describe();
  std::string why;
  EXPECT_TRUE(equivalent(doc, *back, &why)) << why;
}

// One null is the single byte 0a, runs up to 255 are 0d with a one-byte count, and longer runs are
// 0e with a four-byte count, low byte first: 70000 is 0x00011170, hence 70 11 01 00. The pairs 1/2
// and 255/256 sit on the two switching points.
TEST(WriterRules, NullRunsInArraysTakeTheShortestRecord) {
  struct Case {
    std::size_t run;
    const char* hex;
  };
  for (const auto& c :
       {Case{1, "0a"}, Case{2, "0d 02"}, Case{255, "0d ff"}, Case{256, "0e 00010000"}, Case{70000, "0e 70110100"}}) {
    SCOPED_TRACE(c.run);
    // Default-made values are null. The string after them closes the run, and its id 2 shows that
    // nulls use up no ids.
    std::vector<Value> items(c.run);
    items.push_back(Value::string("y"));
    auto want = StreamBytes::header().u8(17).i32(1).i32(static_cast<std::int32_t>(c.run + 1));
    want.hex(c.hex).u8(6).i32(2).str("y").end();
    EXPECT_EQ(written(stringArrayDoc(items)), want.bytes);
  }
}

// A repeated string becomes a 9 record holding its first id. The new strings get 2, 3 and 5, with
// 4 used up by the repeat of an older string; a writer that numbered them 2, 3, 4 could still
// describe the same graph, so the bytes themselves are compared.
TEST(WriterRules, TheThingMetLastKeepsItsIdAndTheCounterStays) {
  const auto a = Value::string("a");
  auto doc = stringArrayDoc({a, a, Value::string("b"), a, Value::string("c")});
  auto want = StreamBytes::header().u8(17).i32(1).i32(5);
  want.u8(6).i32(2).str("a");  // new: 2
  want.u8(9).i32(2);           // the very string met last: still 2, counter stays at 2
  want.u8(6).i32(3).str("b");  // new: 3
  want.u8(9).i32(2);           // met before, not last: keeps 2, counter moves to 4
  want.u8(6).i32(5).str("c");  // so the next new string is 5
  want.end();
  EXPECT_EQ(written(doc), want.bytes);
}

// Libraries draw their ids from the same counter as objects: the root is 1, LibA 2, LibB 3, and
// the two leaves follow as 4 and 5.
TEST(WriterRules, LibrariesPrecedeTheirFirstClassRecordInMemberOrder) {
  Document doc;
  ClassObject leaf("Leaf", "LibA");
  NodeId first = doc.add(leaf);
  NodeId second = doc.add(leaf);
  ClassObject root("Root", "LibA");
  // The value is null, yet LibB must still be announced, because the member's declared type names
  // it.
  root.add("other", MemberType::userClass("Other", "LibB"), Value::null());
  root.add("a", MemberType::userClass("Leaf", "LibA"), Value::object(first));
  root.add("b", MemberType::userClass("Leaf", "LibA"), Value::object(second));
  doc.root = Value::object(doc.add(std::move(root)));

  auto want = StreamBytes::header();
  want.u8(12).i32(2).str("LibA").u8(12).i32(3).str("LibB");  // own library, then the members' libraries
  // The three 04 bytes are the member types. Their details follow in the same order, each a class
  // name and a library id, and the final 2 is the root's own library.
  want.u8(5).i32(1).str("Root").i32(3).str("other").str("a").str("b").hex("04 04 04");
  want.str("Other").i32(3).str("Leaf").i32(2).str("Leaf").i32(2).i32(2);
  // Member values: a null for "other", then references to leaves whose records come after the
  // root's.
  want.u8(10).u8(9).i32(4).u8(9).i32(5);
  want.u8(5).i32(4).str("Leaf").i32(0).i32(2);  // first Leaf: a full record
  want.u8(1).i32(5).i32(4);                     // second Leaf: points to it
  want.end();
  EXPECT_EQ(written(doc), want.bytes);
}

// With an empty library name the class is written as record 4, which carries no library id. The
// third object has the first one's layout but cannot point back to it, since the second "Thing"
// has replaced that layout under the same name.
TEST(WriterRules, ASameNamedClassWithAnotherLayoutGetsItsOwnRecord) {
  Document doc;
  ClassObject v1("Thing", "");
  v1.add("x", Value::int32(1));
  ClassObject v2("Thing", "");
  v2.add("y", Value::int64(2));
  auto items = std::vector<Value>{Value::object(doc.add(v1)), Value::object(doc.add(v2)), Value::object(doc.add(v1))};
  doc.root = Value::object(doc.add(ArrayObject::ofObjects(items)));
  auto want = StreamBytes::header().u8(16).i32(1).i32(3).u8(9).i32(2).u8(9).i32(3).u8(9).i32(4);
  want.u8(4).i32(2).str("Thing").i32(1).str("x").u8(0).u8(8).i32(1);
  want.u8(4).i32(3).str("Thing").i32(1).str("y").u8(0).u8(9).i64(2);
  want.u8(4).i32(4).str("Thing").i32(1).str("x").u8(0).u8(8).i32(1);  // only the latest layout is remembered
  want.end();
  EXPECT_EQ(written(doc), want.bytes);
  expectRoundTrip(doc);
}

TEST(WriterRules, EveryPrimitiveKindRoundTripsAsMemberAndBoxedValue) {
  // The values sit at the edges of their types where that matters. The characters take one, two,
  // three and four bytes in UTF-8, and NaN needs a comparison that treats it as equal to itself,
  // which == does not.
  const Value kinds[] = {
      Value::boolean(true),
      Value::byte(200),
      Value::sbyte(-100),
      Value::int16(-30000),
      Value::uint16(60000),
      Value::int32(std::numeric_limits<std::int32_t>::min()),
      Value::uint32(4000000000u),
      Value::int64(std::numeric_limits<std::int64_t>::min()),
      Value::uint64(std::numeric_limits<std::uint64_t>::max()),
      Value::float32(-1.5f),
      Value::float64(std::nan("")),
      Value::character(U'A'),
      Value::character(U'\u00e9'),
      Value::character(U'\u20ac'),
      Value::character(U'\U0001F600'),
      Value::decimal("-79228162514264337593543950335"),
      Value::timeSpan(-864000000000),
      Value::dateTime(638396640000000000, DateTimeKind::Utc),
      Value::dateTime(1, DateTimeKind::Local),
  };
  Document doc;
  ClassObject c("AllKinds", "Lib");
  std::vector<Value> boxed;
  int i = 0;
  for (const auto& v : kinds) {
    // Each value is stored twice: as a member whose type is declared in the class, and as an
    // element of an object array, where the type must travel with the value.
    c.add("m" + std::to_string(i++), v);
    boxed.push_back(v);
  }
  c.add("boxed", MemberType::objectArray(), Value::object(doc.add(ArrayObject::ofObjects(boxed))));
  // The two characters have different UTF-8 lengths, so the reader cannot find elements by a fixed
  // width.
  c.add("chars", MemberType::primitiveArray(PrimitiveType::Char),
        Value::object(doc.add(
            ArrayObject::ofPrimitives(PrimitiveType::Char, {Value::character(U'x'), Value::character(U'\u00fc')}))));
  doc.root = Value::object(doc.add(std::move(c)));
  expectRoundTrip(doc);
}

TEST(WriterRules, ArraysOfEveryShapeRoundTrip) {
  auto ints = [](int n) {
    std::vector<Value> v;
    for (int i = 0; i < n; ++i) v.push_back(Value::int32(i * 7 - 3));
    return v;
  };
  Document doc;
  ArrayObject rect = ArrayObject::single(MemberType::ofPrimitive(PrimitiveType::Int32), ints(6));
  rect.shape = ArrayShape::Rectangular;
  // The lengths must multiply to the element count, here 2 * 3 = 6. The copy made next inherits
  // them and adds one lower bound per dimension.
  rect.lengths = {2, 3};
  ArrayObject rectOffset = rect;
  rectOffset.shape = ArrayShape::RectangularOffset;
  rectOffset.lowerBounds = {-1, 5};
  ArrayObject singleOffset =
      ArrayObject::single(MemberType::string(), {Value::string("p"), Value(), Value::string("q")});
  singleOffset.shape = ArrayShape::SingleOffset;
  singleOffset.lowerBounds = {10};
  // Used twice in the jagged array with a null between, so a shared element is covered as well as
  // a missing one.
  NodeId inner = doc.add(ArrayObject::ofPrimitives(PrimitiveType::Int32, ints(3)));
  ArrayObject jagged = ArrayObject::single(MemberType::primitiveArray(PrimitiveType::Int32),
                                           {Value::object(inner), Value(), Value::object(inner)});
  jagged.shape = ArrayShape::Jagged;
  ArrayObject ofClasses =
      ArrayObject::single(MemberType::userClass("Point", "Geo"), {Value::object(doc.add(ClassObject("Point", "Geo")))});
  std::vector<Value> all;
  for (auto* a : {&rect, &rectOffset, &singleOffset, &jagged, &ofClasses}) all.push_back(Value::object(doc.add(*a)));
  all.push_back(Value::object(doc.add(ArrayObject::ofObjects({Value::int32(1), Value::string("s"), Value()}))));
  doc.root = Value::object(doc.add(ArrayObject::ofObjects(all)));
  expectRoundTrip(doc);
}

// Listing one value-type node twice gives two full copies and no 9 reference. The ids go on from
// the root's 1 but are negated: -2 carries the layout, and -3 points to -2 for it and then repeats
// the value 3.
TEST(WriterRules, ValueTypeObjectsAreWrittenInPlaceWithNegativeIds) {
  Document doc;
  ClassObject point("Point", "");
  point.valueType = true;
  point.add("X", Value::int32(3));
  NodeId p = doc.add(point);
  doc.root = Value::object(
      doc.add(ArrayObject::single(MemberType::systemClass("Point"), {Value::object(p), Value::object(p)})));
  auto want = StreamBytes::header().u8(7).i32(1).u8(0).i32(1).i32(2).u8(3).str("Point");
  want.u8(4).i32(-2).str("Point").i32(1).str("X").u8(0).u8(8).i32(3);
  want.u8(1).i32(-3).i32(-2).i32(3);
  want.end();
  EXPECT_EQ(written(doc), want.bytes);
}

// Building these graphs succeeds; the faults come to light in write. The expected text is a
// fragment of the message, so wording around it may change.
TEST(WriterErrors, GraphsTheStreamCannotCarryAreRefusedWithAReason) {
  struct Case {
    const char* name;
    std::function<Document()> build;
    const char* error;
  };
  const Case cases[] = {
      {"null root", [] { return Document(); }, "root must be an object or a string"},
      {"dangling root",
       [] {
         Document d;
         d.root = Value::object(7);
         return d;
       },
       "node 7"},
      {"wrong primitive kind",
       [] {
         Document d;
         ClassObject c("A", "");
         c.add("n", MemberType::ofPrimitive(PrimitiveType::Int64), Value::int32(1));
         d.root = Value::object(d.add(std::move(c)));
         return d;
       },
       "member n: a Int32 value where Int64 is declared"},
      {"string in a primitive member",
       [] {
         Document d;
         ClassObject c("A", "");
         c.add("n", MemberType::ofPrimitive(PrimitiveType::Boolean), Value::string("yes"));
         d.root = Value::object(d.add(std::move(c)));
         return d;
       },
       "a string value where Boolean is declared"},
      {"lengths and elements disagree",
       [] {
         Document d;
         ArrayObject a = ArrayObject::ofStrings({Value::string("x")});
         a.lengths = {3};
         d.root = Value::object(d.add(std::move(a)));
         return d;
       },
       "give 3 elements but it holds 1"},
      {"a cycle of value types",
       [] {
         Document d;
         ClassObject c("Loop", "");
         c.valueType = true;
         // Node ids start at 0, so this member refers to the very object that holds it. As value
         // types are written in place, the nesting would have no end without the depth limit.
         c.add("self", MemberType::object(), Value::object(0));
         d.add(std::move(c));
         d.root = Value::object(d.add(ArrayObject::ofObjects({Value::object(0)})));
         return d;
       },
       "nested deeper than 200"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto r = write(c.build());
    ASSERT_FALSE(r.ok());
    EXPECT_NE(r.error().message.find(c.error), std::string::npos) << r.error().describe();
  }
}

// No array or class is needed around the string: its record takes the root id 1 directly.
TEST(WriterRules, AStringRootIsItsOwnRecord) {
  Document doc;
  doc.root = Value::string("hello");
  EXPECT_EQ(written(doc), StreamBytes::header().u8(6).i32(1).str("hello").end().bytes);
  expectRoundTrip(doc);
}

}  // namespace
}  // namespace zk::nrbf
