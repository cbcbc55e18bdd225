/*
 * Checks that the JSON reader turns bad input into a typed error with a byte offset, and reads odd
 * but acceptable input without losing the rest. Size, nesting depth, syntax and UTF-8 are covered
 * from text; missing, unreadable and huge files are covered on disk, partly through injected read
 * faults. tryParse leaves the reporting of a refusal to its caller, while parse logs it as one
 * line.
 */
#include "engine/core/json_reader.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "engine/core/file_read.h"
#include "engine/core/log.h"
#include "engine/core/utf8.h"
#include "tests/support/world_fixture.h"

namespace zk::json {
namespace {

// Alternates arrays and objects, starting with an array: nested(2) gives [{"k":0}]. An array opens
// with 1 byte and an object with 5, so two levels take 6 bytes, which the expected offsets below
// rely on.
std::string nested(int depth, std::string_view inner = "0") {
  std::string s;
  for (int i = 0; i < depth; i++) s += i % 2 ? "{\"k\":" : "[";
  s += inner;
  for (int i = depth - 1; i >= 0; i--) s += i % 2 ? "}" : "]";
  return s;
}

TEST(JsonReader, RefusesWhatIsTooLargeTooDeepOrMalformedWithOneLineNamingSourceReasonAndOffset) {
  struct Case {
    const char* what;
    std::string text;
    ReadLimits limits;
    ReadError::Kind kind;
    std::size_t offset;
    const char* reason;
  };
  // The outer object is level 1 and its opening takes 18 bytes. Level 65 is then index 63 in
  // nested(), after 31 pairs and one bracket: 18 + 31 * 6 + 1 = 205. The reader must stop there
  // and not recurse through 80,000 levels.
  const std::string deep = R"({"crossPromoJSON":)" + nested(80000) + "}";
  // Offsets point at the byte that broke the rule. For nested(65) that is the 65th opening
  // bracket, after 32 pairs: 32 * 6 = 192. For the size limit it is the limit itself, and for
  // input that ends too soon it is the length of the text.
  const std::vector<Case> cases = {
      {"over the size limit",
       std::string(101, ' '),
       {100, 64},
       ReadError::Kind::TooLarge,
       100,
       "larger than 100 bytes"},
      {"one level too deep", nested(65), {}, ReadError::Kind::TooDeep, 192, "nested deeper than 64 levels"},
      {"80,000 levels in a value", deep, {}, ReadError::Kind::TooDeep, 205, "nested deeper than 64 levels"},
      {"not JSON", R"({"a": tru})", {}, ReadError::Kind::Malformed, 9, "syntax error"},
      {"bytes that are not UTF-8", "[\"\xff\"]", {}, ReadError::Kind::Malformed, 2, "UTF-8"},
      {"only a comment", "// nothing else", {}, ReadError::Kind::Malformed, 15, "unexpected end of input"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    log::LogCapture logs;
    auto r = tryParse(c.text, "remote_config.json", c.limits);
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error.kind, c.kind);
    EXPECT_EQ(r.error.offset, c.offset);
    EXPECT_TRUE(r.error.refusedContent());
    EXPECT_TRUE(logs.records().empty()) << "the caller reports it";
    EXPECT_FALSE(parse(c.text, "remote_config.json", c.limits));
    const auto records = logs.records();
    ASSERT_EQ(records.size(), 1u);
    const std::string& line = records[0].text;
    EXPECT_NE(line.find("remote_config.json: "), std::string::npos) << line;
    EXPECT_NE(line.find(c.reason), std::string::npos) << line;
    EXPECT_NE(line.find("at byte " + std::to_string(c.offset)), std::string::npos) << line;
    EXPECT_TRUE(isValidUtf8(line)) << "a log line is text even when the file is not";
  }
}

TEST(JsonReader, ReadsTheDeepestAllowedNestingAndCountsNoBracketsInStringsOrComments) {
  EXPECT_TRUE(tryParse(nested(64), "t"));
  // The outer object plus 63 levels is exactly the allowed 64, so counting a single bracket from
  // the comments or the string would refuse it. The escaped quote checks that the string is not
  // taken to end early; with the 100 brackets it gives the 101 characters expected below.
  const std::string text =
      "// [[[[ a note\n{\"s\": \"\\\"" + std::string(100, '[') + "\", /* {{{{ */ \"a\": " + nested(63) + "}";
  auto r = tryParse(text, "t");
  ASSERT_TRUE(r) << r.error.describe();
  EXPECT_EQ((*r)["s"].get<std::string>().size(), 101u);
}

TEST(JsonReader, ANumberBeyondADoubleIsReadAsNullAndTheRestStillApplies) {
  log::LogCapture logs;
  auto r = tryParse(R"({"a": 1e999, "b": 2, "c": [-1E400, "1e999"], "d": 1e-999})", "remote_config.json");
  ASSERT_TRUE(r) << r.error.describe();
  EXPECT_TRUE((*r)["a"].is_null());
  EXPECT_EQ((*r)["b"], 2);
  EXPECT_TRUE((*r)["c"][0].is_null());
  EXPECT_EQ((*r)["c"][1], "1e999") << "a string is no number";
  EXPECT_EQ((*r)["d"], 0.0) << "underflow is a plain zero";
  // The two numbers are 1e999 and -1E400; the quoted one and the underflow do not count. Both
  // share one line, and byte 6 is where the first begins.
  EXPECT_EQ(logs.count("remote_config.json: 2 number(s) beyond the range of a double, the first at byte 6"), 1u);
  auto ordered = tryParseOrdered(R"({"z": 1e999, "y": 1})", "t");
  ASSERT_TRUE(ordered);
  // Key order must survive the replacement by null: sorted keys would put "y" first.
  EXPECT_EQ(ordered->begin().key(), "z");
}

TEST(JsonReader, DumpsBytesThatAreNotUtf8AsReplacementCharacters) {
  nlohmann::json j = {{"key\xff", "a\xc3"}};
  EXPECT_EQ(dump(j), "{\"key\xEF\xBF\xBD\":\"a\xEF\xBF\xBD\"}");
  // The braces make an array of one string, hence the brackets in the expected text.
  nlohmann::ordered_json o = {"\xfe"};
  EXPECT_EQ(dump(o, 1), "[\n \"\xEF\xBF\xBD\"\n]");
}

class JsonFileTest : public testing::WorldFixture {};

TEST_F(JsonFileTest, TellsAMissingFileFromAnUnreadableOneFromAHugeOne) {
  const auto file = dataDir() / "prefs.json";
  EXPECT_EQ(tryReadFile(file).error.kind, ReadError::Kind::Missing);
  std::ofstream(file) << R"({"a": 1})";
  EXPECT_EQ((*tryReadFile(file))["a"], 1);
  {
    ScopedFileReadFault noAccess([](const std::filesystem::path&) { return FileReadFault{EACCES, 0, 0}; });
    auto r = tryReadFile(file);
    EXPECT_EQ(r.error.kind, ReadError::Kind::Unreadable);
    // Only a refusal of the content itself sets refusedContent; a file that could not be read says
    // nothing about what it holds.
    EXPECT_FALSE(r.error.refusedContent());
    EXPECT_NE(r.error.describe().find("Permission denied"), std::string::npos) << r.error.describe();
  }
  {
    ScopedFileReadFault ioError([](const std::filesystem::path&) { return FileReadFault{0, EIO, 2}; });
    EXPECT_EQ(tryReadFile(file).error.kind, ReadError::Kind::Unreadable);
  }
  EXPECT_EQ(tryReadFile(dataDir()).error.kind, ReadError::Kind::Unreadable) << "a folder";
  const auto pipe = dataDir() / "pipe.json";
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  EXPECT_EQ(tryReadFile(pipe).error.kind, ReadError::Kind::Unreadable) << "a pipe nobody writes to must not hang";
  // 50 MB, sparse: refused from its size alone, never read into memory.
  std::filesystem::resize_file(file, std::uintmax_t{50} << 20);
  // With each read set to fail, reading even one byte would give Unreadable. TooLarge therefore
  // proves that the size was checked first, against the default limit of 4 MB.
  ScopedFileReadFault anyReadFails([](const std::filesystem::path&) { return FileReadFault{0, EIO, 0}; });
  auto huge = tryReadFile(file);
  EXPECT_EQ(huge.error.kind, ReadError::Kind::TooLarge) << "no byte was read to tell";
  EXPECT_EQ(huge.error.offset, std::size_t{4} << 20);
}

}  // namespace
}  // namespace zk::json
