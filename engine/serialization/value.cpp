/*
 * Packs primitives, strings and object ids into one Value and reads them back. Numbers, dates and
 * ids share one 64-bit field, while strings and decimals keep their text behind a shared pointer.
 * The kind and type tags say how to read those fields, and asFloat and asDouble don't check them,
 * so the caller must.
 */
#include "engine/serialization/value.h"

#include <bit>
#include <limits>

namespace zk::nrbf {

// Also accepts 17 and 18, which isValuePrimitive refuses.
bool isPrimitiveTypeCode(std::uint8_t code) { return code >= 1 && code <= 18 && code != 4; }

bool isValuePrimitive(PrimitiveType type) {
  auto code = static_cast<std::uint8_t>(type);
  return code >= 1 && code <= 16 && code != 4;
}

bool isIntegerType(PrimitiveType type) {
  switch (type) {
    case PrimitiveType::Byte:
    case PrimitiveType::SByte:
    case PrimitiveType::Int16:
    case PrimitiveType::UInt16:
    case PrimitiveType::Int32:
    case PrimitiveType::UInt32:
    case PrimitiveType::Int64:
    case PrimitiveType::UInt64:
      return true;
    default:
      return false;
  }
}

std::string_view primitiveTypeName(PrimitiveType type) {
  switch (type) {
    case PrimitiveType::Boolean:
      return "Boolean";
    case PrimitiveType::Byte:
      return "Byte";
    case PrimitiveType::Char:
      return "Char";
    case PrimitiveType::Decimal:
      return "Decimal";
    case PrimitiveType::Double:
      return "Double";
    case PrimitiveType::Int16:
      return "Int16";
    case PrimitiveType::Int32:
      return "Int32";
    case PrimitiveType::Int64:
      return "Int64";
    case PrimitiveType::SByte:
      return "SByte";
    case PrimitiveType::Single:
      return "Single";
    case PrimitiveType::TimeSpan:
      return "TimeSpan";
    case PrimitiveType::DateTime:
      return "DateTime";
    case PrimitiveType::UInt16:
      return "UInt16";
    case PrimitiveType::UInt32:
      return "UInt32";
    case PrimitiveType::UInt64:
      return "UInt64";
    case PrimitiveType::Null:
      return "Null";
    case PrimitiveType::String:
      return "String";
  }
  return "?";
}

// Stores the bits unchecked. Signed integers must arrive sign-extended to 64 bits: an Int32 of -1
// passed as 0xFFFFFFFF would come out of toInt64 as 4294967295.
Value Value::raw(PrimitiveType type, std::uint64_t bits) {
  Value v;
  v.kind_ = Kind::Primitive;
  v.type_ = type;
  v.bits_ = bits;
  return v;
}

Value Value::float32(float f) { return raw(PrimitiveType::Single, std::bit_cast<std::uint32_t>(f)); }
Value Value::float64(double d) { return raw(PrimitiveType::Double, std::bit_cast<std::uint64_t>(d)); }

Value Value::dateTime(std::int64_t ticks, DateTimeKind kind) {
  // Ticks keep the low 62 bits and the kind takes the top two, so a kind of 1 sets bit 62. The
  // mask stops the sign bits of negative ticks from mixing with the kind.
  auto bits = (static_cast<std::uint64_t>(ticks) & 0x3FFFFFFFFFFFFFFFULL) | (static_cast<std::uint64_t>(kind) << 62);
  return raw(PrimitiveType::DateTime, bits);
}

Value Value::decimal(std::string text) {
  // The bits stay 0, so equality rests on the text alone: "1.0" and "1.00" differ.
  Value v = raw(PrimitiveType::Decimal, 0);
  v.text_ = std::make_shared<const std::string>(std::move(text));
  return v;
}

Value Value::string(std::string text) { return string(std::make_shared<const std::string>(std::move(text))); }

Value Value::string(std::shared_ptr<const std::string> text) {
  Value v;
  v.kind_ = Kind::String;
  v.type_ = PrimitiveType::String;
  // A null pointer becomes an empty string.
  v.text_ = text ? std::move(text) : std::make_shared<const std::string>();
  return v;
}

Value Value::object(NodeId id) {
  Value v;
  v.kind_ = Kind::Object;
  v.bits_ = id;
  return v;
}

float Value::asFloat() const { return std::bit_cast<float>(static_cast<std::uint32_t>(bits_)); }
double Value::asDouble() const { return std::bit_cast<double>(bits_); }

const std::string& Value::text() const {
  // Static, so the returned reference stays valid when there is no text.
  static const std::string empty;
  return text_ ? *text_ : empty;
}

std::optional<std::int64_t> Value::toInt64() const {
  if (kind_ != Kind::Primitive || !isIntegerType(type_)) return std::nullopt;
  // From 2^63 up, the cast below would give a negative number.
  if (type_ == PrimitiveType::UInt64 && bits_ > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
    return std::nullopt;
  }
  return static_cast<std::int64_t>(bits_);
}

bool Value::operator==(const Value& other) const {
  // Floating-point values compare by bits: 0.0 differs from -0.0, and a NaN equals an identical
  // NaN. Objects compare by id, not by content.
  if (kind_ != other.kind_ || type_ != other.type_ || bits_ != other.bits_) return false;
  if (kind_ == Kind::String || type_ == PrimitiveType::Decimal) return text() == other.text();
  return true;
}

}  // namespace zk::nrbf
