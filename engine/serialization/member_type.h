#pragma once
// Declared type of a class member or of an array's elements, as the stream records it.
#include <cstdint>
#include <string>

#include "engine/serialization/value.h"

namespace zk::nrbf {

// Codes as they appear on the wire.
enum class BinaryType : std::uint8_t {
  Primitive = 0,
  String = 1,
  Object = 2,
  SystemClass = 3,  // a class of the system library, named
  Class = 4,        // a class of another library, named, with that library
  ObjectArray = 5,
  StringArray = 6,
  PrimitiveArray = 7,
};

struct MemberType {
  BinaryType binary = BinaryType::Object;
  PrimitiveType primitive = PrimitiveType::Null;  // Primitive and PrimitiveArray
  std::string className;                          // SystemClass and Class
  std::string library;                            // Class

  static MemberType ofPrimitive(PrimitiveType type) { return {BinaryType::Primitive, type, {}, {}}; }
  static MemberType string() { return {BinaryType::String, PrimitiveType::Null, {}, {}}; }
  static MemberType object() { return {BinaryType::Object, PrimitiveType::Null, {}, {}}; }
  static MemberType systemClass(std::string name) {
    return {BinaryType::SystemClass, PrimitiveType::Null, std::move(name), {}};
  }
  static MemberType userClass(std::string name, std::string library) {
    return {BinaryType::Class, PrimitiveType::Null, std::move(name), std::move(library)};
  }
  static MemberType objectArray() { return {BinaryType::ObjectArray, PrimitiveType::Null, {}, {}}; }
  static MemberType stringArray() { return {BinaryType::StringArray, PrimitiveType::Null, {}, {}}; }
  static MemberType primitiveArray(PrimitiveType type) { return {BinaryType::PrimitiveArray, type, {}, {}}; }

  bool operator==(const MemberType&) const = default;
};

}  // namespace zk::nrbf
