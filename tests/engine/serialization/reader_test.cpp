/*
 * Feeds the reader hand-made and damaged streams and checks how it refuses or resolves them. Most
 * streams are put together with StreamBytes, whose calls append to a header in stream order;
 * others come from fixture files or from the project's own writer. The error tests look at the
 * message and at an offset no larger than the input, while the graph tests follow references
 * through the returned document. Integers in the hex text are little-endian, so 01000000 is 1.
 */
#include <gtest/gtest.h>

#include "engine/serialization/collection_records.h"
#include "engine/serialization/net_list.h"
#include "engine/serialization/reader.h"
#include "engine/serialization/writer.h"
#include "tests/engine/serialization/samples.h"
#include "tests/engine/serialization/stream_bytes.h"

namespace zk::nrbf {
namespace {

using testing::StreamBytes;

// Returns the builder without a message end, so a body that needs one carries its own 0b.
StreamBytes headerWith(std::string_view hexBody) {
  auto b = StreamBytes::header();
  b.hex(hexBody);
  return b;
}

struct BadStream {
  const char* name;
  std::vector<std::uint8_t> bytes;
  const char* error;  // a part of the expected message
};

// Lengths of strings take seven bits from each byte, lowest first, and a set top bit means another
// byte follows. So ffffffff0f is 2^32-1, above the limit of 2^31-1, and 808080808001 asks for a
// sixth byte. Array lengths and counts are plain 32-bit values: ffffffff is -1, and two lengths of
// ffff0000 are 65535 each, whose product 4294836225 is too many elements.
std::vector<BadStream> badStreams() {
  // The header names the id of the root object, 1 unless a case asks for another.
  auto h = [](std::int32_t root = 1) { return StreamBytes::header(root); };
  // Some rows are well formed and fail on size or meaning. The null run of 2^31 elements is an
  // array of length 2147483647 filled by a single run of the same count, so a few bytes would
  // demand a huge allocation. In the run over a primitive member, a run of two starts at the
  // object member o and would also cover the Int32 member n, which cannot be null.
  return {
      {"empty input", {}, "empty input"},
      {"not a stream", {0x0b, 0x00}, "not a serialization stream"},
      {"truncated header", {0x00, 0x01, 0x00}, "reading stream header"},
      {"unsupported version", StreamBytes().u8(0).i32(1).i32(-1).i32(2).i32(0).end().bytes, "stream version 2.0"},
      {"no message end", h(1).bytes, "no message end"},
      {"unknown record type", headerWith("12").bytes, "unknown record type 0x12"},
      {"method call", headerWith("15 00").bytes, "MethodCall record (0x15) is not supported"},
      {"method return", headerWith("16 00").bytes, "MethodReturn record (0x16) is not supported"},
      {"null at the top level", headerWith("0a 0b").bytes, "ObjectNull record (0x0a) cannot stand at the top level"},
      {"second header", headerWith("00").bytes, "SerializedStreamHeader record (0x00) cannot stand"},
      {"string longer than the data", headerWith("06 01000000 7f 6162").bytes, "runs past the end of data"},
      {"string length of six bytes", headerWith("06 01000000 808080808001").bytes, "runs past five bytes"},
      {"string length above 2^31", headerWith("06 01000000 ffffffff0f").bytes, "exceeds 2^31-1"},
      {"negative array length", headerWith("11 01000000 ffffffff").bytes, "negative array length -1"},
      {"primitive array longer than the data", headerWith("0f 01000000 ffffff7f 09").bytes, "needs at least"},
      {"null run standing for 2^31 elements", headerWith("10 01000000 ffffff7f 0e ffffff7f 0b").bytes,
       "bytes of memory"},
      {"member count beyond the data", h().u8(4).i32(1).str("A").i32(0x7fffffff).bytes,
       "member count 2147483647 exceeds"},
      {"negative member count", h().u8(4).i32(1).str("A").i32(-3).bytes, "negative member count"},
      {"array rank 0", headerWith("07 01000000 02 00000000").bytes, "rank 0 is outside 1..32"},
      {"array rank 33", headerWith("07 01000000 02 21000000").bytes, "rank 33 is outside"},
      {"single array of rank 2", headerWith("07 01000000 00 02000000").bytes, "single-dimension array with rank 2"},
      {"unknown array shape", headerWith("07 01000000 09").bytes, "unknown array shape 9"},
      {"array with 2^31 elements", headerWith("07 01000000 02 02000000 ffff0000 ffff0000").bytes,
       "more than 2^31-1 elements"},
      {"unknown binary type", h().systemClass(1, "A", "x", 9).bytes, "unknown binary type code 9"},
      {"primitive type code 4", h().systemClass(1, "A", "x", 0).u8(4).bytes, "invalid primitive type code 4"},
      {"primitive type Null in an array", headerWith("0f 01000000 01000000 11").bytes,
       "invalid primitive type code 17"},
      {"boxed String primitive", h().systemClass(1, "A", "x", 2).hex("08 12").bytes, "invalid primitive type code 18"},
      {"dangling reference", h().systemClass(1, "A", "x", 2).hex("09 05000000 0b").bytes,
       "reference to id 5, which no record defines"},
      {"reference to a library", h().hex("0c 02000000 01 4c").systemClass(1, "A", "x", 2).hex("09 02000000 0b").bytes,
       "names a library"},
      {"id defined twice", h().systemClass(1, "A", "x", 1).hex("06 01000000 00 0b").bytes, "id 1 is defined twice"},
      {"unknown metadata id", headerWith("01 01000000 07000000").bytes, "metadata id 7"},
      {"undefined library", h().u8(5).i32(1).str("A").i32(0).i32(9).bytes, "library id 9 is not defined"},
      {"undefined root", StreamBytes::header(7).hex("06 01000000 00 0b").bytes, "root id 7"},
      {"null run overrunning an array", headerWith("11 01000000 02000000 0d 03 0b").bytes, "overruns the 2 elements"},
      {"null run of zero", headerWith("11 01000000 02000000 0d 00").bytes, "null run of zero"},
      {"negative null run", headerWith("11 01000000 02000000 0e feffffff").bytes, "null run of -2"},
      {"null run over a primitive member",
       h().u8(4).i32(1).str("A").i32(2).str("o").str("n").hex("02 00 08 0d 02 0b").bytes,
       "null run covers the primitive member n"},
      {"invalid UTF-8 Char", h().systemClass(1, "A", "c", 0).hex("03 ff 0b").bytes, "invalid UTF-8 lead byte 0xff"},
      {"truncated UTF-8 Char", h().systemClass(1, "A", "c", 0).hex("03 e2 82").bytes, "reading a Char"},
      {"message end instead of a value", h().systemClass(1, "A", "x", 2).hex("0b").bytes,
       "MessageEnd record (0x0b) where a value was expected"},
  };
}

TEST(ReaderErrors, MalformedStreamsAreRefusedWithAPositionAndAReason) {
  for (const auto& c : badStreams()) {
    SCOPED_TRACE(c.name);
    auto doc = read(c.bytes);
    ASSERT_FALSE(doc.ok());
    // Searches for a part of the message, so its wording around that part may change without
    // breaking the row.
    EXPECT_NE(doc.error().message.find(c.error), std::string::npos) << doc.error().describe();
    // For the empty input this leaves 0 as the only valid offset.
    EXPECT_LE(doc.error().offset, c.bytes.size());
  }
}

// Inline records nested n deep: a system class whose one Object member holds the next instance in place.
std::vector<std::uint8_t> nested(int depth) {
  // The first record defines the class under id 1 and leaves its one member open. Type code 2 lets
  // that member hold another record in place.
  auto b = StreamBytes::header().systemClass(1, "N", "c", 2);
  // Record type 1 takes its own id and then the id of an object whose class layout it reuses, here
  // 1. The own ids run downwards so that none repeats: a depth of 3 gives -2, -3 and -4.
  for (int i = 0; i < depth; ++i) b.u8(1).i32(-(i + 2)).i32(1);
  // Record 10 is a null. It fills the innermost member, and with that every enclosing object is
  // complete.
  b.u8(10).end();
  return b.bytes;
}

TEST(ReaderErrors, DeepNestingIsRefusedPastTheLimitAndReadBelowIt) {
  // Deep enough that a reader recursing once per level without a limit could exhaust the stack.
  auto deep = read(nested(100000));
  ASSERT_FALSE(deep.ok());
  EXPECT_NE(deep.error().message.find("nested deeper than 100"), std::string::npos) << deep.error().describe();

  auto fine = read(nested(90));
  ASSERT_TRUE(fine.ok()) << fine.error().describe();
  std::size_t depth = 0;
  // Follows member c until it reaches the innermost null. The first object and the 90 nested in it
  // make 91 steps.
  for (Value v = fine->root; v.isObject(); v = *fine->classOf(v)->get("c")) ++depth;
  EXPECT_EQ(depth, 91u);
}

TEST(ReaderGraphs, CyclesForwardReferencesAndLongChainsResolve) {
  // The root refers to itself and, forward, to a string record that comes after it.
  auto self = StreamBytes::header();
  // The type codes 02 and 01 declare an object member and a string member. The first reference
  // names id 1, the object still being read, and the second names id 2, which no record has
  // defined yet, so neither can be resolved on the spot.
  self.u8(4).i32(1).str("Node").i32(2).str("self").str("name").hex("02 01").hex("09 01000000 09 02000000");
  self.hex("06 02000000").str("late").end();
  auto doc = read(self.bytes);
  ASSERT_TRUE(doc.ok()) << doc.error().describe();
  const ClassObject* root = doc->rootClass();
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(*root->get("self"), doc->root);
  EXPECT_EQ(root->get("name")->text(), "late");

  // 20000 top-level objects each referring to the next: no recursion anywhere.
  const int n = 20000;
  auto chain = StreamBytes::header().systemClass(1, "Link", "next", 2).hex("09 02000000");
  for (int i = 2; i <= n; ++i) {
    // Each later link has its own id and borrows the class layout of object 1, so the layout
    // stands in the stream once.
    chain.u8(1).i32(i).i32(1);
    if (i < n) {
      chain.u8(9).i32(i + 1);
    } else {
      chain.u8(9).i32(1);  // and back to the start
    }
  }
  chain.end();
  auto linked = read(chain.bytes);
  ASSERT_TRUE(linked.ok()) << linked.error().describe();
  int steps = 0;
  Value v = linked->root;
  // The test comes after the step because v starts out equal to the root. The bound on steps ends
  // the loop if the chain never leads back; n links closed into a ring take exactly n steps.
  do {
    v = *linked->classOf(v)->get("next");
    ++steps;
  } while (!(v == linked->root) && steps <= n);
  EXPECT_EQ(steps, n);
  auto rewritten = write(*linked);
  ASSERT_TRUE(rewritten.ok()) << rewritten.error().describe();
  // Equal bytes also require the writer to number the objects from 1 to 20000 in the order used
  // here.
  EXPECT_TRUE(rewritten.value() == chain.bytes);
}

TEST(ReaderGraphs, StringsWrittenTwiceAndAnyIdNumberingRead) {
  // Two equal strings with their own records, ids far apart and negative, a library named oddly.
  auto b = StreamBytes::header(-50);
  b.hex("0c 07000000").str("odd library");
  // Record type 5 is laid out like type 4 but ends with a library id after the member types. Id 7
  // was defined by the record just before it.
  b.u8(5).i32(-50).str("Pair").i32(2).str("a").str("b").hex("01 01").i32(7);
  // The string ids are e8030000, which is 1000, and d0070000, which is 2000.
  b.hex("06 e8030000").str("same").hex("06 d0070000").str("same").end();
  auto doc = read(b.bytes);
  ASSERT_TRUE(doc.ok()) << doc.error().describe();
  const ClassObject* root = doc->rootClass();
  EXPECT_EQ(root->library, "odd library");
  EXPECT_EQ(root->get("a")->text(), "same");
  EXPECT_EQ(*root->get("a"), *root->get("b"));
}

// Ours: a class holding a List<string>, a string outside ASCII and a UTC DateTime, as our writer lays it out.
std::vector<std::uint8_t> writtenMixedRecord() {
  Document doc;
  ClassObject c("Probe.MixedRecord", "Probe, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null");
  auto names = NetList<std::string>::fromCollection({"a", "b"});
  c.add("Names", stringListType(), makeStringList(doc, names));
  // Nine bytes for three characters, so cuts and flips also land inside multi-byte UTF-8
  // sequences.
  c.add("Title", MemberType::string(), Value::string("\xe6\x97\xa5\xe6\x9c\xac\xe8\xaa\x9e"));
  c.add("Stamp", Value::dateTime(638396640000000000, DateTimeKind::Utc));
  doc.root = Value::object(doc.add(std::move(c)));
  auto bytes = write(doc);
  EXPECT_TRUE(bytes.ok()) << bytes.error().describe();
  // An empty result tells the caller that writing failed, and its check for a non-empty stream
  // then stops the test.
  return bytes.ok() ? std::move(*bytes) : std::vector<std::uint8_t>{};
}

TEST(ReaderErrors, EveryTruncationAndByteFlipOfTheSamplesFailsCleanly) {
  const auto dir = samples::fixtures();
  std::vector<std::pair<std::string, std::vector<std::uint8_t>>> streams;
  for (const char* name : {"golden/offline-reward.dat", "tvarney/binary_arrays.dat", "tvarney/primitive_arrays.dat",
                           "dotnet-runtime/dict_string_string_netfx461.bin"}) {
    streams.emplace_back(name, samples::bytes(dir / name));
  }
  streams.emplace_back("written mixed record", writtenMixedRecord());
  for (const auto& [name, full] : streams) {
    SCOPED_TRACE(name);
    ASSERT_FALSE(full.empty());
    // Tries every third length, from 0 upwards. The golden files are cut at every length in the
    // last test.
    for (std::size_t n = 0; n < full.size(); n += 3) {
      std::vector<std::uint8_t> cut(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(n));
      auto doc = read(cut);
      if (!doc.ok()) {  // a cut inside bytes after the message end still reads
        ASSERT_LE(doc.error().offset, n);
      }
    }
    auto flipped = full;
    for (std::size_t i = 0; i < full.size(); ++i) {
      // Odd positions have all bits inverted and even ones only the top bit: 0x01 becomes 0xfe or
      // 0x81. Setting the top bit of a short string length makes the reader expect another length
      // byte.
      flipped[i] = static_cast<std::uint8_t>(full[i] ^ (i % 2 ? 0xff : 0x80));
      auto doc = read(flipped);
      if (doc.ok()) {
        auto w = write(*doc);  // whatever reads also writes, or fails with a reason
        EXPECT_TRUE(w.ok() || !w.error().message.empty());
      } else {
        ASSERT_LE(doc.error().offset, flipped.size());
        EXPECT_FALSE(doc.error().message.empty());
      }
      // Puts the byte back so that each round has exactly one damaged byte.
      flipped[i] = full[i];
    }
  }
}

TEST(ReaderErrors, TruncatedGoldenFilesNeverRead) {
  const auto dir = samples::fixtures();
  for (const auto& entry : std::filesystem::directory_iterator(dir / "golden")) {
    if (entry.path().extension() != ".dat") continue;
    const auto full = samples::bytes(entry.path());
    // n stops short of the full size, so each cut lacks at least the last byte. Every one must
    // fail, which holds only while the golden files have nothing after their message end.
    for (std::size_t n = 0; n < full.size(); ++n) {
      std::vector<std::uint8_t> cut(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(n));
      EXPECT_FALSE(read(cut).ok()) << entry.path() << " cut at " << n;
    }
  }
}

}  // namespace
}  // namespace zk::nrbf
