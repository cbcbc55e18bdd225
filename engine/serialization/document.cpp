/*
 * Stores an object graph as a growing list of nodes, each a class instance or an array. A node's
 * id is its index, and values refer to other nodes by id, so several values can share one node.
 * The lookups return null for a wrong kind or an unknown id, which lets callers test the result
 * instead of checking first.
 */
#include "engine/serialization/document.h"

namespace zk::nrbf {

// Searches in insertion order, so the first of two members with the same name wins.
Member* ClassObject::find(std::string_view name) {
  for (auto& m : members) {
    if (m.name == name) return &m;
  }
  return nullptr;
}

const Member* ClassObject::find(std::string_view name) const {
  for (const auto& m : members) {
    if (m.name == name) return &m;
  }
  return nullptr;
}

const Value* ClassObject::get(std::string_view name) const {
  const Member* m = find(name);
  return m ? &m->value : nullptr;
}

// Appends without looking for an existing member of that name; returning the object allows calls
// to be chained.
ClassObject& ClassObject::add(std::string name, MemberType type, Value value) {
  members.push_back(Member{std::move(name), std::move(type), std::move(value)});
  return *this;
}

ClassObject& ClassObject::add(std::string name, Value primitive) {
  // Read the type before the value is moved: inside the call below, the order in which the
  // arguments are evaluated would not be fixed.
  auto type = MemberType::ofPrimitive(primitive.primitiveType());
  return add(std::move(name), std::move(type), std::move(primitive));
}

bool hasLowerBounds(ArrayShape shape) {
  return shape == ArrayShape::SingleOffset || shape == ArrayShape::JaggedOffset ||
         shape == ArrayShape::RectangularOffset;
}

ArrayObject ArrayObject::ofPrimitives(PrimitiveType type, std::vector<Value> values) {
  ArrayObject a;
  a.record = ArrayRecord::SinglePrimitive;
  a.elementType = MemberType::ofPrimitive(type);
  // The length is taken from the values before they are moved away, so the two agree.
  a.lengths = {static_cast<std::int32_t>(values.size())};
  a.elements = std::move(values);
  return a;
}

ArrayObject ArrayObject::ofStrings(std::vector<Value> values) {
  ArrayObject a;
  a.record = ArrayRecord::SingleString;
  a.elementType = MemberType::string();
  a.lengths = {static_cast<std::int32_t>(values.size())};
  a.elements = std::move(values);
  return a;
}

ArrayObject ArrayObject::ofObjects(std::vector<Value> values) {
  ArrayObject a;
  a.record = ArrayRecord::SingleObject;
  a.elementType = MemberType::object();
  a.lengths = {static_cast<std::int32_t>(values.size())};
  a.elements = std::move(values);
  return a;
}

ArrayObject ArrayObject::single(MemberType elementType, std::vector<Value> values) {
  ArrayObject a;
  // Uses the general array record, which states a shape and an element type; makeDictionary needs
  // it for its array of pairs.
  a.record = ArrayRecord::Binary;
  a.shape = ArrayShape::Single;
  a.elementType = std::move(elementType);
  a.lengths = {static_cast<std::int32_t>(values.size())};
  a.elements = std::move(values);
  return a;
}

NodeId Document::add(ClassObject object) {
  nodes_.emplace_back(std::move(object));
  // The new node is last, so its id is the size minus one: the first node gets 0.
  return static_cast<NodeId>(nodes_.size() - 1);
}

NodeId Document::add(ArrayObject array) {
  nodes_.emplace_back(std::move(array));
  return static_cast<NodeId>(nodes_.size() - 1);
}

ClassObject* Document::classAt(NodeId id) {
  return id < nodes_.size() ? std::get_if<ClassObject>(&nodes_[id]) : nullptr;
}

const ClassObject* Document::classAt(NodeId id) const {
  return id < nodes_.size() ? std::get_if<ClassObject>(&nodes_[id]) : nullptr;
}

ArrayObject* Document::arrayAt(NodeId id) {
  return id < nodes_.size() ? std::get_if<ArrayObject>(&nodes_[id]) : nullptr;
}

const ArrayObject* Document::arrayAt(NodeId id) const {
  return id < nodes_.size() ? std::get_if<ArrayObject>(&nodes_[id]) : nullptr;
}

// Gives null for a value that is not an object reference, and also for a reference to an array.
ClassObject* Document::classOf(const Value& value) { return value.isObject() ? classAt(value.node()) : nullptr; }
const ClassObject* Document::classOf(const Value& value) const {
  return value.isObject() ? classAt(value.node()) : nullptr;
}
ArrayObject* Document::arrayOf(const Value& value) { return value.isObject() ? arrayAt(value.node()) : nullptr; }
const ArrayObject* Document::arrayOf(const Value& value) const {
  return value.isObject() ? arrayAt(value.node()) : nullptr;
}

NodeId Document::shared(std::string_view typeName, std::string_view library) {
  std::string key(typeName);
  // The separator keeps the two names apart: "ab" with "c" and "a" with "bc" would otherwise make
  // the same key.
  key += '\n';
  key += library;
  auto it = shared_.find(key);
  if (it != shared_.end()) return it->second;
  // The first request adds an instance without members; later requests for the same type and
  // library get its id.
  NodeId id = add(ClassObject(std::string(typeName), std::string(library)));
  shared_.emplace(std::move(key), id);
  return id;
}

}  // namespace zk::nrbf
