#include "engine/core/json_reader.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "engine/core/file_read.h"
#include "engine/core/log.h"
#include "engine/core/utf8.h"

namespace zk::json {
namespace {

auto jsonLog() { return log::get("json"); }

struct Span {
  std::size_t offset;
  std::size_t length;
};

bool isNumberChar(char c) { return (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E'; }

// A number token the parser would refuse as a whole document, for want of a double that holds it.
bool overflowsDouble(std::string_view token) {
  const bool exponent = token.find_first_of("eE") != std::string_view::npos;
  if (!exponent && token.size() < 300) return false;
  std::string copy(token);
  char* end = nullptr;
  double d = std::strtod(copy.c_str(), &end);
  return end == copy.c_str() + copy.size() && std::isinf(d);
}

// One flat pass over the text: refuses nesting beyond the limit and finds the numbers out of range. Strings
// and comments are skipped so that brackets inside them do not count. Malformed text passes through for
// the parser to name its fault.
std::optional<ReadError> scan(std::string_view text, int maxDepth, std::vector<Span>& overflows) {
  int depth = 0;
  const std::size_t n = text.size();
  std::size_t i = 0;
  while (i < n) {
    const char c = text[i];
    switch (c) {
      case '"':
        for (i++; i < n && text[i] != '"'; i++)
          if (text[i] == '\\') i++;
        i++;
        break;
      case '/':
        if (i + 1 < n && text[i + 1] == '/') {
          std::size_t eol = text.find('\n', i + 2);
          i = eol == std::string_view::npos ? n : eol + 1;
        } else if (i + 1 < n && text[i + 1] == '*') {
          std::size_t close = text.find("*/", i + 2);
          i = close == std::string_view::npos ? n : close + 2;
        } else {
          i++;
        }
        break;
      case '[':
      case '{':
        if (++depth > maxDepth)
          return ReadError{ReadError::Kind::TooDeep, {}, fmt::format("nested deeper than {} levels", maxDepth), i};
        i++;
        break;
      case ']':
      case '}':
        depth--;
        i++;
        break;
      default:
        if (c == '-' || (c >= '0' && c <= '9')) {
          std::size_t end = i + 1;
          while (end < n && isNumberChar(text[end])) end++;
          if (overflowsDouble(text.substr(i, end - i))) overflows.push_back({i, end - i});
          i = end;
        } else {
          i++;
        }
    }
  }
  return std::nullopt;
}

// nlohmann's messages start with "[json.exception.parse_error.101] "; the id means nothing to a reader.
std::string plainMessage(const char* what) {
  std::string_view m(what);
  if (!m.empty() && m.front() == '[') {
    std::size_t close = m.find("] ");
    if (close != std::string_view::npos) m.remove_prefix(close + 2);
  }
  // The parser quotes the bytes it stopped at, which may be the very bytes that are not text.
  std::string message(m);
  replaceInvalidUtf8(message);
  return message;
}

template <class Json>
ReadResult<Json> parseText(std::string_view text, std::string_view source, const ReadLimits& limits) {
  ReadResult<Json> out;
  auto refuse = [&](ReadError::Kind kind, std::string reason, std::size_t offset) {
    out.error = ReadError{kind, std::string(source), std::move(reason), offset};
    return std::move(out);
  };
  if (text.size() > limits.maxBytes)
    return refuse(ReadError::Kind::TooLarge, fmt::format("larger than {} bytes", limits.maxBytes), limits.maxBytes);
  std::vector<Span> overflows;
  if (auto deep = scan(text, limits.maxDepth, overflows)) return refuse(deep->kind, deep->reason, deep->offset);

  std::string patched;
  if (!overflows.empty()) {
    // Same length, so every later offset still points at the original text.
    patched.assign(text);
    for (const Span& s : overflows) {
      patched.replace(s.offset, 4, "null");
      patched.replace(s.offset + 4, s.length - 4, s.length - 4, ' ');
    }
    text = patched;
    jsonLog()->warn("{}: {} number(s) beyond the range of a double, the first at byte {}; read as null", source,
                    overflows.size(), overflows.front().offset);
  }
  try {
    out.value = Json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/true, /*ignore_comments=*/true);
  } catch (const nlohmann::json::parse_error& e) {
    // The parser's count can run one past the end (a comment that ends the text is read to its end twice).
    return refuse(ReadError::Kind::Malformed, plainMessage(e.what()),
                  std::min(e.byte > 0 ? e.byte - 1 : 0, text.size()));
  } catch (const nlohmann::json::exception& e) {
    return refuse(ReadError::Kind::Malformed, plainMessage(e.what()), 0);
  } catch (const std::bad_alloc&) {
    return refuse(ReadError::Kind::TooLarge, "out of memory", 0);
  }
  return out;
}

template <class Json>
ReadResult<Json> readFileAs(const std::filesystem::path& file, const ReadLimits& limits) {
  FileContents contents = readFileContents(file, limits.maxBytes);
  if (contents) return parseText<Json>(contents.bytes, file.string(), limits);
  ReadResult<Json> out;
  out.error.source = file.string();
  out.error.reason = contents.error;
  switch (contents.status) {
    case FileContents::Status::Missing:
      out.error.kind = ReadError::Kind::Missing;
      break;
    case FileContents::Status::TooLarge:
      out.error.kind = ReadError::Kind::TooLarge;
      out.error.reason = fmt::format("larger than {} bytes", limits.maxBytes);
      out.error.offset = limits.maxBytes;
      break;
    default:
      out.error.kind = ReadError::Kind::Unreadable;
  }
  return out;
}

template <class Json>
std::optional<Json> logged(ReadResult<Json> r) {
  if (!r) jsonLog()->error("{}", r.error.describe());
  return std::move(r.value);
}

}  // namespace

std::string ReadError::describe() const {
  // File errors already name the file and their cause.
  if (kind == Kind::Missing || kind == Kind::Unreadable) return reason;
  return fmt::format("{}: {} at byte {}", source, reason, offset);
}

std::optional<nlohmann::json> parse(std::string_view text, std::string_view source, const ReadLimits& limits) {
  return logged(parseText<nlohmann::json>(text, source, limits));
}

std::optional<nlohmann::json> readFile(const std::filesystem::path& file, const ReadLimits& limits) {
  return logged(readFileAs<nlohmann::json>(file, limits));
}

std::optional<nlohmann::ordered_json> parseOrdered(std::string_view text, std::string_view source,
                                                   const ReadLimits& limits) {
  return logged(parseText<nlohmann::ordered_json>(text, source, limits));
}

ReadResult<nlohmann::json> tryParse(std::string_view text, std::string_view source, const ReadLimits& limits) {
  return parseText<nlohmann::json>(text, source, limits);
}

ReadResult<nlohmann::ordered_json> tryParseOrdered(std::string_view text, std::string_view source,
                                                   const ReadLimits& limits) {
  return parseText<nlohmann::ordered_json>(text, source, limits);
}

ReadResult<nlohmann::json> tryReadFile(const std::filesystem::path& file, const ReadLimits& limits) {
  return readFileAs<nlohmann::json>(file, limits);
}

std::string dump(const nlohmann::json& j, int indent) {
  return j.dump(indent, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string dump(const nlohmann::ordered_json& j, int indent) {
  return j.dump(indent, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace zk::json
