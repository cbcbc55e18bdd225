/*
 * Changes one value of a parsed save document from a text of the form PATH=VALUE. setMember cuts
 * the path at its dots and lets step resolve one part at a time from the root record, until it
 * holds a pointer to the slot to change. What the slot holds now decides how the text is read:
 * primitives go through parsePrimitive and the range from memberBounds, strings are taken as they
 * are. The slot is assigned only after every check has passed, so a refused assignment changes
 * nothing.
 */
#include "apps/zarnok_save/member_path.h"

#include "apps/zarnok_save/member_bounds.h"

#include <fmt/format.h>

#include <charconv>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace zk::savetool {
namespace {

using namespace nrbf;

Error error(std::string message) { return Error{0, std::move(message)}; }

// Returns views into the given path, not copies; setMember relies on this when it measures how far
// it has come. Empty parts are kept, so 'a..b' gives three, and there is at least one part for any
// path.
std::vector<std::string_view> split(std::string_view path) {
  std::vector<std::string_view> parts;
  for (std::size_t start = 0;;) {
    auto dot = path.find('.', start);
    parts.push_back(path.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start));
    if (dot == std::string_view::npos) return parts;
    start = dot + 1;
  }
}

// The whole part must be digits: '2x', '-1' and an empty part give nothing.
std::optional<std::size_t> index(std::string_view s) {
  std::size_t v = 0;
  auto r = std::from_chars(s.data(), s.data() + s.size(), v);
  if (r.ec != std::errc() || r.ptr != s.data() + s.size()) return std::nullopt;
  return v;
}

// The type argument sets the range, so 300 is refused for a std::uint8_t and -1 for every unsigned
// type.
template <class T>
std::optional<T> integer(std::string_view s) {
  T v{};
  auto r = std::from_chars(s.data(), s.data() + s.size(), v);
  if (r.ec != std::errc() || r.ptr != s.data() + s.size()) return std::nullopt;
  return v;
}

// A slot the path ends in: the value and, for members, the declared type.
struct Target {
  // Points into the document itself, so it holds only while the containing record or array is not
  // resized.
  Value* value = nullptr;
  const MemberType* declared = nullptr;
};

// A part is tried as an array element, then as a member name, then as a dictionary key or list
// index. Member names win, so '_size' on a list reaches the field itself and not an item.
Result<Target> step(Document& doc, const Value& from, std::string_view part, std::string_view where) {
  if (!from.isObject() || !doc.contains(from.node())) {
    return error(fmt::format("{} is not an object, so it has no {}", where, part));
  }
  if (ArrayObject* a = doc.arrayAt(from.node())) {
    auto i = index(part);
    if (!i || *i >= a->elements.size()) return error(fmt::format("{} has no element {}", where, part));
    return Target{&a->elements[*i], &a->elementType};
  }
  ClassObject* c = doc.classAt(from.node());
  if (Member* m = c->find(part)) return Target{&m->value, &m->type};
  // A dictionary: the value under a string key.
  if (const Value* pairs = c->get("KeyValuePairs"); pairs && doc.arrayOf(*pairs)) {
    // Entries without both a key and a value are passed over, and the first matching key wins.
    // Because the path was cut at dots, a key that contains a dot cannot be reached.
    for (auto& e : doc.arrayOf(*pairs)->elements) {
      ClassObject* pair = doc.classOf(e);
      Member* key = pair ? pair->find("key") : nullptr;
      Member* value = pair ? pair->find("value") : nullptr;
      if (key && value && key->value.isString() && key->value.text() == part)
        return Target{&value->value, &value->type};
    }
    return error(fmt::format("{} has no key {}", where, part));
  }
  // A list: an index below its size.
  if (const Value* items = c->get("_items"); items && doc.arrayOf(*items) && c->get("_size")) {
    auto i = index(part);
    // A negative size is raised to 0 before the cast, which would otherwise turn it into a huge
    // unsigned limit.
    auto size = static_cast<std::size_t>(std::max(c->get("_size")->asInt32(), 0));
    ArrayObject* a = doc.arrayOf(*items);
    // The backing array may have spare room: with 3 items in an array of 4, index 3 is refused by
    // the size. The second limit covers a stored size larger than the array.
    if (!i || *i >= size || *i >= a->elements.size()) return error(fmt::format("{} has no item {}", where, part));
    return Target{&a->elements[*i], &a->elementType};
  }
  return error(fmt::format("{} ({}) has no member {}", where, c->typeName, part));
}

}  // namespace

// The type comes from the slot, so an edit cannot change what kind of value the file holds. The
// old value in like matters only for DateTime.
Result<Value> parsePrimitive(PrimitiveType type, std::string_view text, const Value& like) {
  auto bad = [&] { return error(fmt::format("\"{}\" is not a valid {}", text, primitiveTypeName(type))); };
  switch (type) {
    case PrimitiveType::Boolean:
      if (text == "true" || text == "True" || text == "1") return Value::boolean(true);
      if (text == "false" || text == "False" || text == "0") return Value::boolean(false);
      return bad();
    case PrimitiveType::Byte:
      if (auto v = integer<std::uint8_t>(text)) return Value::byte(*v);
      return bad();
    case PrimitiveType::SByte:
      if (auto v = integer<std::int8_t>(text)) return Value::sbyte(*v);
      return bad();
    case PrimitiveType::Int16:
      if (auto v = integer<std::int16_t>(text)) return Value::int16(*v);
      return bad();
    case PrimitiveType::UInt16:
      if (auto v = integer<std::uint16_t>(text)) return Value::uint16(*v);
      return bad();
    case PrimitiveType::Int32:
      if (auto v = integer<std::int32_t>(text)) return Value::int32(*v);
      return bad();
    case PrimitiveType::UInt32:
      if (auto v = integer<std::uint32_t>(text)) return Value::uint32(*v);
      return bad();
    case PrimitiveType::Int64:
      if (auto v = integer<std::int64_t>(text)) return Value::int64(*v);
      return bad();
    case PrimitiveType::UInt64:
      if (auto v = integer<std::uint64_t>(text)) return Value::uint64(*v);
      return bad();
    case PrimitiveType::TimeSpan:
      if (auto v = integer<std::int64_t>(text)) return Value::timeSpan(*v);
      return bad();
    case PrimitiveType::DateTime:
      // The format packs the ticks and a two-bit kind into 64 bits, so the ticks must stay below
      // 2^62. The text has no way to name the kind, so it is carried over from the old value.
      if (auto v = integer<std::int64_t>(text); v && *v >= 0 && *v < (std::int64_t{1} << 62)) {
        return Value::dateTime(*v, like.is(PrimitiveType::DateTime) ? like.dateTimeKind() : DateTimeKind::Unspecified);
      }
      return bad();
    case PrimitiveType::Single:
    case PrimitiveType::Double: {
      double d = 0;
      auto r = std::from_chars(text.data(), text.data() + text.size(), d);
      if (r.ec != std::errc() || r.ptr != text.data() + text.size()) return bad();
      return type == PrimitiveType::Single ? Value::float32(static_cast<float>(d)) : Value::float64(d);
    }
    case PrimitiveType::Char: {
      // Exactly one UTF-8 encoded character.
      auto b = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
      if (text.empty()) return bad();
      // The first byte tells the length of the sequence. Values from 0x80 to 0xBF can only
      // continue a character, so they give 0 and are refused.
      std::size_t n = b(0) < 0x80 ? 1 : b(0) >= 0xF0 ? 4 : b(0) >= 0xE0 ? 3 : b(0) >= 0xC0 ? 2 : 0;
      if (n == 0 || text.size() != n) return bad();
      // The mask drops the length marker from the first byte. For the bytes C3 A9, 0x1F leaves 3,
      // and the loop makes 3 * 64 + 41 = 233, which is U+00E9.
      char32_t cp = n == 1 ? b(0) : b(0) & (0x7F >> n);
      for (std::size_t i = 1; i < n; ++i) {
        if ((b(i) & 0xC0) != 0x80) return bad();
        cp = (cp << 6) | (b(i) & 0x3F);
      }
      return Value::character(cp);
    }
    case PrimitiveType::Decimal: {
      // Only the shape is checked and the text itself is kept, so no digit is lost to binary
      // rounding. '.5' passes; '5.', '-' and '1.2.3' do not.
      std::size_t i = text.starts_with('-') ? 1 : 0, digits = 0, dots = 0;
      for (; i < text.size(); ++i) {
        if (text[i] == '.') {
          ++dots;
        } else if (text[i] >= '0' && text[i] <= '9') {
          ++digits;
        } else {
          return bad();
        }
      }
      if (digits == 0 || dots > 1 || text.ends_with('.')) return bad();
      return Value::decimal(std::string(text));
    }
    case PrimitiveType::Null:
    case PrimitiveType::String:
      break;
  }
  return bad();
}

Result<void> setMember(Document& doc, std::string_view assignment) {
  // The first equals sign ends the path, so the value may contain more of them: 'a=b=c' sets a to
  // 'b=c'. An empty value is allowed here and left to the slot's type to judge.
  auto eq = assignment.find('=');
  if (eq == std::string_view::npos || eq == 0) return error("expected MEMBER=VALUE");
  std::string_view path = assignment.substr(0, eq), text = assignment.substr(eq + 1);
  if (!doc.rootClass()) return error("the root of this file is not a class record");

  Target target;
  Value current = doc.root;
  std::string where = "the root record";
  for (auto part : split(path)) {
    auto next = step(doc, current, part, where);
    if (!next) return next.error();
    target = *next;
    // A copy that serves only to descend further; the pointer in target is what gets written. The
    // text in where grows with it, so after the second part of 'a.b.c' an error names 'a.b'.
    current = *target.value;
    where = fmt::format("{}", path.substr(0, static_cast<std::size_t>(part.data() + part.size() - path.data())));
  }

  Value& slot = *target.value;
  if (slot.isPrimitive()) {
    auto v = parsePrimitive(slot.primitiveType(), text, slot);
    if (!v) return Error{0, fmt::format("{}: {}", path, v.error().message)};
    // The range is looked up by the full path as typed. A value that has no Int64 form is refused
    // together with those outside the limits.
    if (auto b = memberBounds(doc.rootClass()->typeName, path); b && !slot.is(PrimitiveType::Boolean)) {
      auto i = v->toInt64();
      if (!i || *i < b->min || *i > b->max)
        return error(
            fmt::format("{}: {} is outside the range the game plays with, {}..{}", path, text, b->min, b->max));
    }
    slot = *v;
    return {};
  }
  // A null slot does not show what it may hold, so text is accepted there only when its declared
  // type is a string.
  const bool declaredString = target.declared && target.declared->binary == BinaryType::String;
  if (slot.isString() || (slot.isNull() && declaredString)) {
    slot = Value::string(std::string(text));
    return {};
  }
  if (slot.isObject()) return error(fmt::format("{} is an object, not a primitive or string value", path));
  return error(fmt::format("{} is null and not declared a string, so its kind is unknown", path));
}

}  // namespace zk::savetool
