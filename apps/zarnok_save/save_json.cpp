/*
 * Turns a decoded object graph into readable JSON in two passes over the document. The first pass
 * walks the graph breadth-first from the root and counts the references to each node; the second
 * prints recursively and uses those counts to decide which nodes need a label that other
 * references can point to. A node is printed in full at most once and is a reference after that,
 * which also ends cycles. Nodes met too deep go to a queue that is printed afterwards, starting
 * again from depth zero. One running count of string bytes stops the whole run when it passes its
 * limit.
 */
#include "apps/zarnok_save/save_json.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <deque>
#include <string_view>

#include "engine/serialization/collection_records.h"

namespace zk::savetool {
namespace {

using json = nlohmann::ordered_json;
using namespace nrbf;

// Depth counts the nodes entered since the root or a deferred entry, not array dimensions, and so
// bounds the recursion between value() and node().
constexpr int kMaxInlineDepth = 48;
constexpr std::size_t kMaxTextBytes = std::size_t{256} << 20;

// U+00E9 takes the two-byte branch: 0xE9 >> 6 is 3 and the low six bits are 0x29, which gives C3
// A9.
std::string utf8(char32_t cp) {
  std::string s;
  if (cp < 0x80) {
    s += static_cast<char>(cp);
  } else if (cp < 0x800) {
    s += static_cast<char>(0xC0 | (cp >> 6));
    s += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    s += static_cast<char>(0xE0 | (cp >> 12));
    s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    s += static_cast<char>(0xF0 | (cp >> 18));
    s += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (cp & 0x3F));
  }
  return s;
}

json floating(double d, bool single) {
  // JSON has no literals for NaN and the infinities, so these become strings.
  if (std::isnan(d)) return "NaN";
  if (std::isinf(d)) return d > 0 ? "Infinity" : "-Infinity";
  if (!single) return d;
  // The shortest text that reads back as the float, so 745.01f prints as 745.01.
  char buf[32];
  auto r = std::to_chars(buf, buf + sizeof buf, static_cast<float>(d));
  // The short text is read back as a double because widening 745.01f directly would print as
  // 745.010009765625.
  return std::strtod(std::string(buf, r.ptr).c_str(), nullptr);
}

// .NET's invariant "c" format: [-][d.]hh:mm:ss[.fffffff]
std::string timeSpanText(std::int64_t ticks) {
  // Negating in unsigned arithmetic also works for the smallest int64, whose positive value does
  // not fit the signed type. For -900'000'000'000 ticks the seconds are 90000, a day and an hour,
  // so the text is "-1.01:00:00".
  std::uint64_t t = ticks < 0 ? 0 - static_cast<std::uint64_t>(ticks) : static_cast<std::uint64_t>(ticks);
  const std::uint64_t perSecond = 10'000'000;
  std::uint64_t fraction = t % perSecond, seconds = t / perSecond;
  std::string s = ticks < 0 ? "-" : "";
  if (seconds >= 86400) s += fmt::format("{}.", seconds / 86400);
  s += fmt::format("{:02}:{:02}:{:02}", seconds / 3600 % 24, seconds / 60 % 60, seconds % 60);
  if (fraction) s += fmt::format(".{:07}", fraction);
  return s;
}

// Ticks since 0001-01-01 as ISO 8601 with seven fraction digits.
std::string dateTimeText(std::int64_t ticks, DateTimeKind kind) {
  const std::int64_t perDay = 864'000'000'000;
  std::int64_t days = ticks / perDay, rest = ticks % perDay;
  // Civil date from days since 1970-01-01 (proleptic Gregorian).
  std::int64_t z = days - 719162 + 719468;
  // 719162 days lie between 0001-01-01 and 1970-01-01, and 719468 moves the origin back to
  // 0000-03-01, so a leap day falls at the end of a counted year. Tick 0 gives z = 306, doy = 306
  // and mp = 10, hence day 1 and month 1, and the correction for January and February raises year
  // 0 to 1.
  std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  std::int64_t doe = z - era * 146097;
  std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  std::int64_t mp = (5 * doy + 2) / 153;
  std::int64_t day = doy - (153 * mp + 2) / 5 + 1;
  std::int64_t month = mp < 10 ? mp + 3 : mp - 9;
  std::int64_t year = yoe + era * 400 + (month <= 2);
  std::int64_t seconds = rest / 10'000'000;
  auto s = fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.{:07}", year, month, day, seconds / 3600, seconds / 60 % 60,
                       seconds % 60, rest % 10'000'000);
  if (kind == DateTimeKind::Utc) s += 'Z';
  if (kind == DateTimeKind::Local) s += " (local)";
  return s;
}

bool startsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

// Holds the state of a single run: the marks and counts are never reset, and the document and
// options are kept by reference, so both must outlive the builder.
class Builder {
 public:
  Builder(const Document& doc, const JsonOptions& options)
      : doc_(doc), options_(options), refs_(doc.size(), 0), printed_(doc.size(), false), queued_(doc.size(), false) {}

  Result<json> run() {
    // Counting must finish before printing starts, because "$id" is written when a node is first
    // printed, before later references to it are met.
    countReferences();
    json root = value(doc_.root, 0);
    json objects = json::object();
    while (!deferred_.empty() && ok_) {
      NodeId id = deferred_.front();
      deferred_.pop_front();
      // A queued node may have been printed inline since, by a shorter path. It then carries
      // "$id", as at least two references reached it, and is skipped here.
      if (!printed_[id]) objects[std::to_string(id)] = node(id, 0);
    }
    if (!ok_) return Error{0, fmt::format("the JSON text would exceed {} bytes", kMaxTextBytes)};
    if (objects.empty()) return root;
    return json{{"$root", std::move(root)}, {"$objects", std::move(objects)}};
  }

 private:
  void countReferences() {
    std::deque<NodeId> pending;
    auto visit = [&](const Value& v) {
      if (!v.isObject() || !doc_.contains(v.node())) return;
      // Only the first visit queues a node, so cycles end. The root starts with a count of one, so
      // a root that a descendant points back to counts as shared.
      if (refs_[v.node()]++ == 0) pending.push_back(v.node());
    };
    visit(doc_.root);
    while (!pending.empty()) {
      NodeId id = pending.front();
      pending.pop_front();
      if (const auto* c = doc_.classAt(id)) {
        for (const auto& m : c->members) visit(m.value);
      } else {
        for (const auto& e : doc_.arrayAt(id)->elements) visit(e);
      }
    }
  }

  json text(const std::string& s) {
    textBytes_ += s.size();
    if (textBytes_ > kMaxTextBytes) {
      // Later node() calls now return at once, and run() drops the partial tree and returns the
      // error.
      ok_ = false;
      return nullptr;
    }
    return s;
  }

  json value(const Value& v, int depth) {
    switch (v.kind()) {
      case Value::Kind::Null:
        return nullptr;
      case Value::Kind::Primitive:
        return primitiveJson(v);
      case Value::Kind::String:
        return text(v.text());
      case Value::Kind::Object:
        if (!doc_.contains(v.node())) return json{{"$dangling", v.node()}};
        return node(v.node(), depth);
    }
    return nullptr;
  }

  json reference(NodeId id) { return json{{"$ref", id}}; }

  json node(NodeId id, int depth) {
    if (!ok_) return nullptr;
    if (printed_[id]) return reference(id);
    if (depth >= kMaxInlineDepth) {
      if (!queued_[id]) deferred_.push_back(id);
      queued_[id] = true;
      return reference(id);
    }
    // Marked before the members are visited, so a member leading back here becomes a "$ref"
    // instead of endless recursion.
    printed_[id] = true;
    const bool shared = refs_[id] > 1;
    if (const auto* c = doc_.classAt(id)) {
      // A folded collection has no place for "$id", so shared ones keep the record form. A record
      // that fold() cannot read is printed as a plain class too.
      if (options_.foldCollections && !shared) {
        if (auto folded = fold(Value::object(id), *c, depth)) return std::move(*folded);
      }
      json out = json::object();
      out["$class"] = c->typeName;
      if (!c->library.empty()) out["$library"] = c->library;
      if (shared) out["$id"] = id;
      for (const auto& m : c->members) out[m.name] = value(m.value, depth + 1);
      return out;
    }
    const ArrayObject& a = *doc_.arrayAt(id);
    json items = arrayItems(a, 0, 0, depth);
    if (!shared && a.lowerBounds.empty()) return items;
    json out = json::object();
    if (shared) out["$id"] = id;
    if (!a.lowerBounds.empty()) out["$lowerBounds"] = a.lowerBounds;
    out["$items"] = std::move(items);
    return out;
  }

  // Elements of dimension `dim` from `offset` on, nested one JSON array per dimension.
  json arrayItems(const ArrayObject& a, std::size_t dim, std::size_t offset, int depth) {
    json out = json::array();
    if (a.lengths.empty()) return out;
    std::size_t stride = 1;
    // The last dimension varies fastest: for lengths {2, 3} the outer stride is 3, so item [1][2]
    // is element 1 * 3 + 2 = 5.
    for (std::size_t d = dim + 1; d < a.lengths.size(); ++d) stride *= static_cast<std::size_t>(a.lengths[d]);
    for (std::int32_t i = 0; i < a.lengths[dim]; ++i) {
      std::size_t at = offset + static_cast<std::size_t>(i) * stride;
      if (dim + 1 < a.lengths.size()) {
        out.push_back(arrayItems(a, dim + 1, at, depth));
      } else if (at < a.elements.size()) {
        out.push_back(value(a.elements[at], depth + 1));
      }
    }
    return out;
  }

  std::optional<json> fold(const Value& self, const ClassObject& c, int depth) {
    // The closing "[[" limits the match to the collection itself; a nested type such as
    // "List`1+Enumerator[[" does not match.
    if (startsWith(c.typeName, "System.Collections.Generic.List`1[[")) {
      if (auto list = readList(doc_, self)) {
        json out = json::array();
        for (const auto& v : list->items) out.push_back(value(v, depth + 1));
        return out;
      }
    } else if (startsWith(c.typeName, "System.Collections.Generic.HashSet`1[[")) {
      if (auto set = readHashSet(doc_, self)) {
        json out = json::array();
        for (const auto& v : set->elements) out.push_back(value(v, depth + 1));
        return out;
      }
    } else if (startsWith(c.typeName, "System.Collections.Generic.Dictionary`2[[")) {
      if (auto dict = readDictionary(doc_, self)) {
        bool stringKeys = true;
        for (const auto& [k, v] : dict->pairs) stringKeys = stringKeys && k.isString();
        // JSON member names must be strings, so other keys give a list of key/value pairs. An
        // empty dictionary keeps stringKeys true and prints as {}.
        if (stringKeys) {
          json out = json::object();
          for (const auto& [k, v] : dict->pairs) out[k.text()] = value(v, depth + 1);
          return out;
        }
        json out = json::array();
        for (const auto& [k, v] : dict->pairs)
          out.push_back(json{{"key", value(k, depth + 1)}, {"value", value(v, depth + 1)}});
        return out;
      }
    }
    return std::nullopt;
  }

  const Document& doc_;
  const JsonOptions& options_;
  std::vector<std::uint32_t> refs_;
  std::vector<bool> printed_;
  std::vector<bool> queued_;
  std::deque<NodeId> deferred_;
  std::size_t textBytes_ = 0;
  bool ok_ = true;
};

}  // namespace

json primitiveJson(const Value& v) {
  switch (v.primitiveType()) {
    case PrimitiveType::Boolean:
      return v.asBool();
    case PrimitiveType::Byte:
    case PrimitiveType::UInt16:
    case PrimitiveType::UInt32:
    case PrimitiveType::UInt64:
      return v.asUInt64();
    case PrimitiveType::SByte:
    case PrimitiveType::Int16:
    case PrimitiveType::Int32:
    case PrimitiveType::Int64:
      return v.asInt64();
    case PrimitiveType::Single:
      return floating(v.asFloat(), true);
    case PrimitiveType::Double:
      return floating(v.asDouble(), false);
    case PrimitiveType::Char:
      return utf8(v.asChar());
    case PrimitiveType::Decimal:
      // Kept as text, since a reader that takes JSON numbers as doubles would lose digits of a
      // long decimal.
      return v.text();
    case PrimitiveType::TimeSpan:
      return timeSpanText(v.asInt64());
    case PrimitiveType::DateTime:
      return dateTimeText(v.dateTimeTicks(), v.dateTimeKind());
    case PrimitiveType::Null:
    case PrimitiveType::String:
      break;
  }
  return nullptr;
}

Result<json> toJson(const Document& doc, const JsonOptions& options) { return Builder(doc, options).run(); }

}  // namespace zk::savetool
