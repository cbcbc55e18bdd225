#pragma once
// The one reader of JSON that comes from outside the process: preferences, the remote configuration and
// the JSON carried inside its string values, the cloud copy, the game services' files, the assets, the
// tracking payloads. Hostile input is expected:
// - text over `maxBytes` is refused before it is parsed (a file over it is not even read into memory);
// - nesting deeper than `maxDepth` is refused by a flat scan before any tree is built, so no later walk of
//   the tree (a dump, a copy, a destructor) can run out of stack;
// - a number beyond the range of a double (1e999) is read as null, so only that value is lost and the
//   rest of the document still applies (callers treat a null as a value of the wrong type);
// - comments (// and /* */) are allowed, for designers' notes.
// A refusal is one log line naming the source, the reason and the byte offset.
#include <nlohmann/json.hpp>

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace zk::json {

struct ReadLimits {
  std::size_t maxBytes = std::size_t{4} << 20;
  int maxDepth = 64;
};

struct ReadError {
  enum class Kind {
    Missing,     // no such file
    Unreadable,  // the file exists but could not be read: its bytes were never judged
    TooLarge,
    TooDeep,
    Malformed,  // not JSON
  };
  Kind kind = Kind::Malformed;
  std::string source;
  std::string reason;
  std::size_t offset = 0;

  // The content itself was judged and refused (the file may be kept aside and replaced).
  bool refusedContent() const { return kind == Kind::TooLarge || kind == Kind::TooDeep || kind == Kind::Malformed; }
  // "prefs.json: nested deeper than 64 levels at byte 130"
  std::string describe() const;
};

template <class Json>
struct ReadResult {
  std::optional<Json> value;
  ReadError error;  // meaningful only without a value

  explicit operator bool() const { return value.has_value(); }
  Json* operator->() { return &*value; }
  const Json* operator->() const { return &*value; }
  Json& operator*() { return *value; }
  const Json& operator*() const { return *value; }
};

// Log the refusal and answer nullopt.
std::optional<nlohmann::json> parse(std::string_view text, std::string_view source, const ReadLimits& limits = {});
std::optional<nlohmann::json> readFile(const std::filesystem::path& file, const ReadLimits& limits = {});
std::optional<nlohmann::ordered_json> parseOrdered(std::string_view text, std::string_view source,
                                                   const ReadLimits& limits = {});

// Answer the error for the caller to report (they log nothing but the out-of-range numbers read as null).
ReadResult<nlohmann::json> tryParse(std::string_view text, std::string_view source, const ReadLimits& limits = {});
ReadResult<nlohmann::ordered_json> tryParseOrdered(std::string_view text, std::string_view source,
                                                   const ReadLimits& limits = {});
ReadResult<nlohmann::json> tryReadFile(const std::filesystem::path& file, const ReadLimits& limits = {});

// Text of a tree for writing out: bytes that are not UTF-8 in its strings become U+FFFD instead of throwing.
std::string dump(const nlohmann::json& j, int indent = -1);
std::string dump(const nlohmann::ordered_json& j, int indent = -1);

}  // namespace zk::json
