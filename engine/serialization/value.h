#pragma once
// One value of a serialised object graph: null, a primitive of any of the format's kinds, a string, or a
// reference to an object of the document (class instance or array).
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace zk::nrbf {

// Codes as they appear on the wire.
enum class PrimitiveType : std::uint8_t {
  Boolean = 1,
  Byte = 2,
  Char = 3,
  Decimal = 5,
  Double = 6,
  Int16 = 7,
  Int32 = 8,
  Int64 = 9,
  SByte = 10,
  Single = 11,
  TimeSpan = 12,
  DateTime = 13,
  UInt16 = 14,
  UInt32 = 15,
  UInt64 = 16,
  Null = 17,
  String = 18,
};

// True for the primitive type bytes 1..18 except 4, which no type uses.
bool isPrimitiveTypeCode(std::uint8_t code);
// True for the kinds a member, an array element or a boxed value can hold on the wire (not Null or String).
bool isValuePrimitive(PrimitiveType type);
std::string_view primitiveTypeName(PrimitiveType type);
bool isIntegerType(PrimitiveType type);

enum class DateTimeKind : std::uint8_t { Unspecified = 0, Utc = 1, Local = 2 };

// Index of an object in its Document.
using NodeId = std::uint32_t;

class Value {
 public:
  enum class Kind : std::uint8_t { Null, Primitive, String, Object };

  Value() = default;

  static Value null() { return Value(); }
  static Value boolean(bool v) { return raw(PrimitiveType::Boolean, v ? 1 : 0); }
  static Value byte(std::uint8_t v) { return raw(PrimitiveType::Byte, v); }
  static Value sbyte(std::int8_t v) { return raw(PrimitiveType::SByte, static_cast<std::uint64_t>(v)); }
  static Value int16(std::int16_t v) { return raw(PrimitiveType::Int16, static_cast<std::uint64_t>(v)); }
  static Value uint16(std::uint16_t v) { return raw(PrimitiveType::UInt16, v); }
  static Value int32(std::int32_t v) { return raw(PrimitiveType::Int32, static_cast<std::uint64_t>(v)); }
  static Value uint32(std::uint32_t v) { return raw(PrimitiveType::UInt32, v); }
  static Value int64(std::int64_t v) { return raw(PrimitiveType::Int64, static_cast<std::uint64_t>(v)); }
  static Value uint64(std::uint64_t v) { return raw(PrimitiveType::UInt64, v); }
  static Value float32(float v);
  static Value float64(double v);
  static Value character(char32_t codePoint) { return raw(PrimitiveType::Char, codePoint); }
  static Value timeSpan(std::int64_t ticks) { return raw(PrimitiveType::TimeSpan, static_cast<std::uint64_t>(ticks)); }
  // Ticks since 0001-01-01 in the low 62 bits, the kind in the top two, as stored on the wire.
  static Value dateTime(std::int64_t ticks, DateTimeKind kind);
  // Decimal values travel as their invariant text ("-12.50").
  static Value decimal(std::string text);
  static Value string(std::string text);
  static Value string(std::shared_ptr<const std::string> text);
  static Value object(NodeId id);
  // A primitive from its wire bits (sign-extended integers, IEEE bit patterns, code points, raw ticks).
  static Value raw(PrimitiveType type, std::uint64_t bits);

  Kind kind() const { return kind_; }
  bool isNull() const { return kind_ == Kind::Null; }
  bool isPrimitive() const { return kind_ == Kind::Primitive; }
  bool isString() const { return kind_ == Kind::String; }
  bool isObject() const { return kind_ == Kind::Object; }
  bool is(PrimitiveType type) const { return kind_ == Kind::Primitive && type_ == type; }

  // Primitive kind; String for strings, Null for null and objects.
  PrimitiveType primitiveType() const { return type_; }
  std::uint64_t bits() const { return bits_; }

  // Typed views of the bits; meaningful when the value holds that kind.
  bool asBool() const { return bits_ != 0; }
  std::int32_t asInt32() const { return static_cast<std::int32_t>(bits_); }
  std::int64_t asInt64() const { return static_cast<std::int64_t>(bits_); }
  std::uint64_t asUInt64() const { return bits_; }
  float asFloat() const;
  double asDouble() const;
  char32_t asChar() const { return static_cast<char32_t>(bits_); }
  std::int64_t dateTimeTicks() const { return static_cast<std::int64_t>(bits_ & 0x3FFFFFFFFFFFFFFFULL); }
  DateTimeKind dateTimeKind() const { return static_cast<DateTimeKind>(bits_ >> 62); }
  NodeId node() const { return static_cast<NodeId>(bits_); }

  // Text of a string or a decimal; empty for anything else.
  const std::string& text() const;
  const std::shared_ptr<const std::string>& sharedText() const { return text_; }

  // Any integer kind as int64 (nullopt if not an integer or a UInt64 above the int64 range).
  std::optional<std::int64_t> toInt64() const;

  // Strings compare by content, objects by node, floating values by bit pattern.
  bool operator==(const Value& other) const;

 private:
  Kind kind_ = Kind::Null;
  PrimitiveType type_ = PrimitiveType::Null;
  std::uint64_t bits_ = 0;
  std::shared_ptr<const std::string> text_;
};

}  // namespace zk::nrbf
