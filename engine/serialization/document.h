#pragma once
// A serialised object graph: a root value and a table of objects (class instances and arrays) that values refer
// to by index, so shared objects and cycles need no owning pointers.
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

#include "engine/serialization/member_type.h"
#include "engine/serialization/value.h"

namespace zk::nrbf {

struct Member {
  std::string name;
  MemberType type;
  Value value;
};

struct ClassObject {
  std::string typeName;
  std::string library;  // empty: the system library (records without a library id)
  std::vector<Member> members;
  bool typed = true;       // the members' types are recorded (false for records that carry names only)
  bool valueType = false;  // written in place wherever it is met, with no identity (structs, key/value pairs)

  ClassObject() = default;
  ClassObject(std::string name, std::string lib) : typeName(std::move(name)), library(std::move(lib)) {}

  Member* find(std::string_view name);
  const Member* find(std::string_view name) const;
  // The member's value, or nullptr if there is no such member.
  const Value* get(std::string_view name) const;

  ClassObject& add(std::string name, MemberType type, Value value);
  // A primitive member, declared with the value's own kind.
  ClassObject& add(std::string name, Value primitive);
};

// Which record carries the array.
enum class ArrayRecord : std::uint8_t { SinglePrimitive, SingleString, SingleObject, Binary };

// Shapes of the general array record (wire codes).
enum class ArrayShape : std::uint8_t {
  Single = 0,
  Jagged = 1,
  Rectangular = 2,
  SingleOffset = 3,
  JaggedOffset = 4,
  RectangularOffset = 5,
};

bool hasLowerBounds(ArrayShape shape);

struct ArrayObject {
  ArrayRecord record = ArrayRecord::SingleObject;
  ArrayShape shape = ArrayShape::Single;
  std::vector<std::int32_t> lengths;      // one per dimension
  std::vector<std::int32_t> lowerBounds;  // one per dimension for the offset shapes, else empty
  MemberType elementType;
  std::vector<Value> elements;  // row-major

  static ArrayObject ofPrimitives(PrimitiveType type, std::vector<Value> values);
  static ArrayObject ofStrings(std::vector<Value> values);  // strings and nulls
  static ArrayObject ofObjects(std::vector<Value> values);
  // A general array record of one dimension with the given element type.
  static ArrayObject single(MemberType elementType, std::vector<Value> values);

  std::size_t rank() const { return lengths.size(); }
};

using Object = std::variant<ClassObject, ArrayObject>;

class Document {
 public:
  Value root;

  NodeId add(ClassObject object);
  NodeId add(ArrayObject array);

  std::size_t size() const { return nodes_.size(); }
  bool contains(NodeId id) const { return id < nodes_.size(); }
  const Object& at(NodeId id) const { return nodes_[id]; }
  Object& at(NodeId id) { return nodes_[id]; }

  // nullptr when the id is out of range or names the other kind. Pointers last until the next add().
  ClassObject* classAt(NodeId id);
  const ClassObject* classAt(NodeId id) const;
  ArrayObject* arrayAt(NodeId id);
  const ArrayObject* arrayAt(NodeId id) const;
  // The class or array a value refers to, or nullptr.
  ClassObject* classOf(const Value& value);
  const ClassObject* classOf(const Value& value) const;
  ArrayObject* arrayOf(const Value& value);
  const ArrayObject* arrayOf(const Value& value) const;
  const ClassObject* rootClass() const { return classOf(root); }
  ClassObject* rootClass() { return classOf(root); }

  // One memberless instance of the class per document, created on first use (the default equality comparer
  // that every string-keyed collection of a stream shares).
  NodeId shared(std::string_view typeName, std::string_view library = {});

 private:
  std::vector<Object> nodes_;
  std::unordered_map<std::string, NodeId> shared_;
};

}  // namespace zk::nrbf
