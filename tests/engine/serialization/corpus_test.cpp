/*
 * Runs the stream reader and writer over sample files in two ways. The first test walks a folder
 * tree, reads each regular file, writes the result, reads that again and compares the two graphs;
 * files in two of the folders must also come back byte for byte. The second test opens a few
 * fixtures by relative path and hands each parsed document to a callback that holds the expected
 * values. Both load their bytes through the samples helpers and label failures with the file at
 * hand.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "engine/serialization/collection_records.h"
#include "engine/serialization/equivalence.h"
#include "engine/serialization/reader.h"
#include "engine/serialization/writer.h"
#include "tests/engine/serialization/samples.h"

namespace zk::nrbf {
namespace {

namespace fs = std::filesystem;

bool mustParse(const fs::path& file) {
  auto folder = file.parent_path().filename().string();
  auto ext = file.extension().string();
  return (folder == "golden" || folder == "dotnet-runtime" || folder == "tvarney") && ext != ".cs" && ext != ".md";
}

std::vector<Value> ints(std::initializer_list<std::int32_t> values) {
  std::vector<Value> out;
  for (auto v : values) out.push_back(Value::int32(v));
  return out;
}

// Every file: it parses, or is refused with an error naming a position inside it. What parses writes back
// and reads again to the same graph.
TEST(SampleCorpus, EveryFileParsesOrIsRefusedClearlyAndWhatParsesRoundTrips) {
  // This supplies dir, which is declared nowhere else in the test, so it has to stay ahead of the
  // walk.
  ZK_CORPUS_OR_SKIP(dir);
  int parsed = 0, refused = 0;
  for (const auto& entry : fs::recursive_directory_iterator(dir)) {
    if (!entry.is_regular_file()) continue;
    const fs::path& file = entry.path();
    SCOPED_TRACE(file.string());
    auto bytes = samples::bytes(file);
    auto doc = read(bytes);
    if (!doc) {
      ++refused;
      EXPECT_FALSE(mustParse(file)) << doc.error().describe();
      EXPECT_FALSE(doc.error().message.empty());
      // An offset equal to the size is accepted, since input that ends too early can be refused
      // just past its last byte: a 10-byte file allows 0 to 10.
      EXPECT_LE(doc.error().offset, bytes.size());
      continue;
    }
    ++parsed;
    auto written = write(*doc);
    // ASSERT returns from the whole test, so a document that cannot be written or read again ends
    // the walk. The EXPECT checks let it go on to the next file.
    ASSERT_TRUE(written.ok()) << written.error().describe();
    auto again = read(*written);
    ASSERT_TRUE(again.ok()) << again.error().describe();
    std::string why;
    EXPECT_TRUE(equivalent(*doc, *again, &why)) << why;
    // Byte identity is asked of these two folders only. For the others an equivalent graph is
    // enough, so their files may be laid out differently from what the writer produces.
    if (file.parent_path().filename() == "dotnet-runtime" || file.parent_path().filename() == "golden") {
      EXPECT_TRUE(bytes == *written) << samples::firstDifference(bytes, *written);
    }
  }
  // Keeps the test from passing on a nearly empty folder: with 1000 parsed files or fewer it fails
  // even if no single file did.
  EXPECT_GT(parsed, 1000);
  std::cout << "corpus: " << parsed << " parsed, " << refused << " refused\n";
}

// A function that returns a value cannot use ASSERT, so a root that is not a class is recorded
// with EXPECT and an empty object is returned. That object is static so the reference outlives the
// call.
const ClassObject& rootClass(const Document& doc) {
  static const ClassObject none;
  const ClassObject* c = doc.rootClass();
  EXPECT_NE(c, nullptr);
  return c ? *c : none;
}

struct SpotCheck {
  const char* file;
  // Returning void is what lets the callbacks use ASSERT. A fatal failure there leaves only the
  // callback, and the loop that called it moves on to the next file.
  std::function<void(const Document&)> check;
};

const SpotCheck kSpotChecks[] = {
    {"dotnet-runtime/list_int_5_7_9_netfx461.bin",
     [](const Document& doc) {
       auto list = readList(doc, doc.root);
       ASSERT_TRUE(list.ok()) << list.error().message;
       EXPECT_EQ(list->items, ints({5, 7, 9}));
       EXPECT_EQ(list->capacity, 3);
     }},
    {"dotnet-runtime/list_int_empty_netfx461.bin",
     [](const Document& doc) {
       auto list = readList(doc, doc.root);
       ASSERT_TRUE(list.ok()) << list.error().message;
       EXPECT_TRUE(list->items.empty());
     }},
    {"dotnet-runtime/dict_string_string_netfx461.bin",
     [](const Document& doc) {
       auto dict = readDictionary(doc, doc.root);
       ASSERT_TRUE(dict.ok()) << dict.error().message;
       // Asserted, not expected, because the lines below index pairs[1] and would run past the end
       // of a shorter vector.
       ASSERT_EQ(dict->pairs.size(), 2u);
       EXPECT_EQ(dict->pairs[0].first.text(), "a");
       EXPECT_EQ(dict->pairs[0].second.text(), "1");
       EXPECT_EQ(dict->pairs[1].first.text(), "b");
       EXPECT_EQ(dict->pairs[1].second.text(), "2");
     }},
    {"dotnet-runtime/hashset_int_5_7_9_netfx461.bin",
     [](const Document& doc) {
       auto set = readHashSet(doc, doc.root);
       ASSERT_TRUE(set.ok()) << set.error().message;
       EXPECT_EQ(set->elements, ints({5, 7, 9}));
     }},
    {"tvarney/primitives.dat",
     [](const Document& doc) {
       const ClassObject& c = rootClass(doc);
       EXPECT_EQ(*c.get("bool_v"), Value::boolean(true));
       EXPECT_EQ(*c.get("byte_v"), Value::byte(75));
       EXPECT_EQ(*c.get("sbyte_v"), Value::sbyte(-39));
       EXPECT_EQ(*c.get("short_v"), Value::int16(-30754));
       EXPECT_EQ(*c.get("ushort_v"), Value::uint16(61937));
       EXPECT_EQ(*c.get("int_v"), Value::int32(-2019964829));
       EXPECT_EQ(*c.get("uint_v"), Value::uint32(4082738291u));
       EXPECT_EQ(*c.get("long_v"), Value::int64(-9122372936854775843));
       EXPECT_EQ(*c.get("ulong_v"), Value::uint64(17446744973709521615ull));
       // 745.01 has no exact binary form, so the float and the double are compared within a few
       // units in the last place.
       EXPECT_FLOAT_EQ(c.get("float_v")->asFloat(), 745.01f);
       EXPECT_DOUBLE_EQ(c.get("double_v")->asDouble(), 829.0192);
       // Given as text because the value has 28 significant digits, more than a double literal can
       // hold.
       EXPECT_EQ(*c.get("decimal_v"), Value::decimal("4310865659943.575646355933126"));
       EXPECT_EQ(c.get("datetime_v")->dateTimeKind(), DateTimeKind::Local);
       EXPECT_EQ(c.get("datetime_v")->dateTimeTicks(), 0x3c34eb12);
       EXPECT_EQ(*c.get("timespan_v"), Value::timeSpan(324161010));
     }},
    {"tvarney/string_array.dat",
     [](const Document& doc) {
       const ArrayObject* a = doc.arrayOf(doc.root);
       ASSERT_NE(a, nullptr);
       // null is a default-constructed Value. The expected array has it at indexes 2, 4, 5 and 6,
       // so nulls must keep their own slots for the later strings to line up.
       const Value hello = Value::string("Hello World"), empty = Value::string(""), null;
       EXPECT_EQ(a->elements, (std::vector<Value>{hello, Value::string("This is a test string"), null, empty, null,
                                                  null, null, hello, empty}));
     }},
    {"tvarney/binary_arrays.dat",
     [](const Document& doc) {
       const ClassObject& c = rootClass(doc);
       const ArrayObject* rect = doc.arrayOf(*c.get("rectOffset"));
       ASSERT_NE(rect, nullptr);
       EXPECT_EQ(rect->shape, ArrayShape::RectangularOffset);
       EXPECT_EQ(rect->lengths, (std::vector<std::int32_t>{5, 5}));
       EXPECT_EQ(rect->lowerBounds, (std::vector<std::int32_t>{1, 1}));
       // The elements lie in one flat vector. With lengths 5 and 5, index 6 is 1 * 5 + 1, the
       // second row and second column, which is element [2, 2] when both lower bounds are 1.
       EXPECT_EQ(rect->elements[6], Value::int32(11));
       const ArrayObject* jagged = doc.arrayOf(*c.get("jagged"));
       ASSERT_NE(jagged, nullptr);
       EXPECT_EQ(jagged->shape, ArrayShape::Jagged);
       // The element type of a jagged array is itself an array type, here an array of Int32 and
       // not Int32.
       EXPECT_EQ(jagged->elementType, MemberType::primitiveArray(PrimitiveType::Int32));
     }},
};

TEST(SampleCorpus, SpotChecksOfKnownValues) {
  const auto dir = samples::fixtures();
  for (const auto& s : kSpotChecks) {
    SCOPED_TRACE(s.file);
    auto doc = read(samples::bytes(dir / s.file));
    ASSERT_TRUE(doc.ok()) << doc.error().describe();
    s.check(*doc);
  }
}

}  // namespace
}  // namespace zk::nrbf
