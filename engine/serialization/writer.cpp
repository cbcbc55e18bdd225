/*
 * Turns a Document into bytes in a single pass, through an Emitter that appends to one buffer and
 * does not go back to patch it. The stream loop takes objects from a queue and writes each as a
 * class or array record. Their values go in place or, for objects that are not value types, as a
 * reference that queues its target at first meeting. Nodes, strings, libraries and inline value
 * types draw on one id counter, so the order of calls decides the numbers in the output. A failing
 * step stores an error and returns false, which travels up to the public function.
 */
#include "engine/serialization/writer.h"

#include <fmt/format.h>

#include <deque>
#include <exception>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/log.h"
#include "engine/serialization/record_type.h"

namespace zk::nrbf {
namespace {

// Bounds the recursion from valueRecord through classRecord and memberValue back to valueRecord,
// which uses the C++ stack. Only value types recurse; other objects go through the queue, so
// cycles among them cost no depth.
constexpr int kMaxInlineDepth = 200;

// Holds a reference to the document, and its string and library maps keep views into the
// document's text, so the document must outlive the Emitter and stay unchanged while it runs.
class Emitter {
 public:
  explicit Emitter(const Document& doc) : doc_(doc), nodeIds_(doc.size(), 0) { out_.reserve(4096); }

  // Moves the buffer out, so an Emitter serves one run. A step that returns false has to have
  // called fail() first, because error_ is dereferenced here.
  Result<std::vector<std::uint8_t>> run() {
    if (!emitStream()) return *error_;
    return std::move(out_);
  }

 private:
  // What the last_ fields describe. A new library record sets Library, so a node or string
  // repeated right after it no longer counts as met last and advances the counter again.
  enum class Met : std::uint8_t { Nothing, Node, String, Library };

  // ---- failures and bytes

  bool fail(std::string message) {
    // The first error wins, with the offset reached at that moment; later calls change nothing.
    if (!error_) error_ = Error{out_.size(), std::move(message)};
    return false;
  }

  void u8(std::uint8_t v) { out_.push_back(v); }
  // Lowest byte first. Bits above the requested bytes are dropped, which suits sign-extended
  // integers: an Int16 of -2 is held as 0xFFFFFFFFFFFFFFFE and comes out as FE FF.
  void le(std::uint64_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out_.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
  }
  void i32(std::int32_t v) { le(static_cast<std::uint32_t>(v), 4); }
  void record(RecordType rt) { u8(static_cast<std::uint8_t>(rt)); }
  // Writes the length in bytes, seven bits at a time from the lowest, with the top bit set while
  // more follow, then the text. A length of 300 gives AC 02: its low seven bits are 0x2C, plus
  // 0x80, and 300 >> 7 is 2.
  void lps(std::string_view s) {
    auto n = static_cast<std::uint32_t>(s.size());
    while (n >= 0x80) {
      u8(static_cast<std::uint8_t>(n | 0x80));
      n >>= 7;
    }
    u8(static_cast<std::uint8_t>(n));
    out_.insert(out_.end(), s.begin(), s.end());
  }

  // Writes the bare value without a type tag, so a reader depends on the declared type. The kinds
  // must therefore match exactly, with no widening: a Byte value where Int32 is declared fails.
  bool primitive(const Value& v, PrimitiveType declared) {
    if (!v.is(declared)) {
      return fail(fmt::format("a {} value where {} is declared", describe(v), primitiveTypeName(declared)));
    }
    switch (declared) {
      case PrimitiveType::Boolean:
        u8(v.asBool() ? 1 : 0);
        return true;
      case PrimitiveType::Byte:
      case PrimitiveType::SByte:
        le(v.bits(), 1);
        return true;
      case PrimitiveType::Int16:
      case PrimitiveType::UInt16:
        le(v.bits(), 2);
        return true;
      case PrimitiveType::Int32:
      case PrimitiveType::UInt32:
      case PrimitiveType::Single:
        le(v.bits(), 4);
        return true;
      case PrimitiveType::Int64:
      case PrimitiveType::UInt64:
      case PrimitiveType::Double:
      case PrimitiveType::TimeSpan:
      case PrimitiveType::DateTime:
        le(v.bits(), 8);
        return true;
      case PrimitiveType::Char:
        return utf8(v.asChar());
      case PrimitiveType::Decimal:
        lps(v.text());
        return true;
      case PrimitiveType::Null:
      case PrimitiveType::String:
        break;
    }
    return fail(fmt::format("{} is not a primitive the stream can carry", primitiveTypeName(declared)));
  }

  // Takes one to four bytes by range, so a Char has no fixed width in the stream. U+20AC falls in
  // the three-byte range and becomes E2 82 AC.
  bool utf8(char32_t cp) {
    if (cp < 0x80) {
      u8(static_cast<std::uint8_t>(cp));
    } else if (cp < 0x800) {
      u8(static_cast<std::uint8_t>(0xC0 | (cp >> 6)));
      u8(static_cast<std::uint8_t>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
      u8(static_cast<std::uint8_t>(0xE0 | (cp >> 12)));
      u8(static_cast<std::uint8_t>(0x80 | ((cp >> 6) & 0x3F)));
      u8(static_cast<std::uint8_t>(0x80 | (cp & 0x3F)));
    } else if (cp <= 0x10FFFF) {
      u8(static_cast<std::uint8_t>(0xF0 | (cp >> 18)));
      u8(static_cast<std::uint8_t>(0x80 | ((cp >> 12) & 0x3F)));
      u8(static_cast<std::uint8_t>(0x80 | ((cp >> 6) & 0x3F)));
      u8(static_cast<std::uint8_t>(0x80 | (cp & 0x3F)));
    } else {
      return fail(fmt::format("Char code point 0x{:x} is outside Unicode", static_cast<std::uint32_t>(cp)));
    }
    return true;
  }

  static std::string describe(const Value& v) {
    switch (v.kind()) {
      case Value::Kind::Null:
        return "null";
      case Value::Kind::String:
        return "string";
      case Value::Kind::Object:
        return "object";
      case Value::Kind::Primitive:
        return std::string(primitiveTypeName(v.primitiveType()));
    }
    return "?";
  }

  // ---- the id counter

  bool advance() {
    // Tested before the increment, since signed overflow is undefined. The counter starts at 0 and
    // is raised before use, so the first id is 1 and 0 stays free as the "not met" mark in
    // nodeIds_.
    if (counter_ == std::numeric_limits<std::int32_t>::max()) return fail("more objects than 32-bit ids can number");
    ++counter_;
    return true;
  }

  // Meeting an object or string: the very thing met last keeps its id and the counter stays; anything else
  // advances the counter, and takes the new value unless it was met before.
  bool meetNode(NodeId node, std::int32_t& id, bool& isNew) {
    // With the counter at 1, meeting A, B, A, A, C gives the ids 2, 3, 2, 2, 5: the third meeting
    // moves the counter to 4 but keeps A's id, and the fourth repeats the last one and leaves the
    // counter alone.
    if (last_ == Met::Node && lastNode_ == node) {
      id = lastId_;
      isNew = false;
      return true;
    }
    if (!advance()) return false;
    isNew = nodeIds_[node] == 0;
    if (isNew) nodeIds_[node] = counter_;
    id = nodeIds_[node];
    last_ = Met::Node;
    lastNode_ = node;
    lastId_ = id;
    return true;
  }

  // Follows the rule of meetNode, but by content: equal texts held by different values share one
  // id.
  bool meetString(std::string_view s, std::int32_t& id, bool& isNew) {
    if (last_ == Met::String && lastString_ == s) {
      id = lastId_;
      isNew = false;
      return true;
    }
    if (!advance()) return false;
    // emplace leaves an existing entry alone, so a text met before yields its old id although the
    // counter has moved on.
    auto [it, inserted] = stringIds_.emplace(s, counter_);
    isNew = inserted;
    id = it->second;
    last_ = Met::String;
    lastString_ = s;
    lastId_ = id;
    return true;
  }

  // Finds a library's id, writing its record at once if the name is new. Call it before the first
  // byte of the record that needs the id, or the library record would land inside that one. A
  // known library changes neither the counter nor last_.
  bool library(std::string_view name, std::int32_t& id) {
    auto it = libraryIds_.find(name);
    if (it != libraryIds_.end()) {
      id = it->second;
      return true;
    }
    if (!advance()) return false;
    id = counter_;
    libraryIds_.emplace(name, id);
    last_ = Met::Library;
    lastId_ = id;
    record(RecordType::BinaryLibrary);
    i32(id);
    lps(name);
    return true;
  }

  // ---- values

  bool checkNode(const Value& v) {
    // Has to pass before the node id is used as an index into nodeIds_, which meetNode does
    // without a bounds check.
    if (!doc_.contains(v.node())) return fail(fmt::format("reference to node {}, which the document lacks", v.node()));
    return true;
  }

  // A value of a non-primitive member or element, as its own record.
  bool valueRecord(const Value& v) {
    switch (v.kind()) {
      case Value::Kind::Null:
        record(RecordType::ObjectNull);
        return true;
      case Value::Kind::Primitive:
        if (!isValuePrimitive(v.primitiveType())) return fail("a boxed primitive of no wire kind");
        // The type byte goes ahead of the bits because no declared type tells a reader what
        // follows.
        record(RecordType::MemberPrimitiveTyped);
        u8(static_cast<std::uint8_t>(v.primitiveType()));
        return primitive(v, v.primitiveType());
      case Value::Kind::String: {
        std::int32_t id;
        bool isNew;
        if (!meetString(v.text(), id, isNew)) return false;
        if (isNew) {
          record(RecordType::BinaryObjectString);
          i32(id);
          lps(v.text());
        } else {
          record(RecordType::MemberReference);
          i32(id);
        }
        return true;
      }
      case Value::Kind::Object: {
        if (!checkNode(v)) return false;
        const ClassObject* c = doc_.classAt(v.node());
        if (c && c->valueType) {
          // The 200th nested level is still written and the 201st fails. Without this, a value
          // type that contains itself would recurse until the stack ran out.
          if (inlineDepth_ >= kMaxInlineDepth) {
            return fail(fmt::format("value-type objects nested deeper than {} (a cycle?)", kMaxInlineDepth));
          }
          // A value type takes a new number at each meeting and is not entered in nodeIds_, so a
          // node met twice has its members written twice. The negated id is computed before
          // classRecord advances the counter for nested values.
          if (!advance()) return false;
          ++inlineDepth_;
          bool ok = classRecord(*c, -counter_);
          --inlineDepth_;
          return ok;
        }
        std::int32_t id;
        bool isNew;
        if (!meetNode(v.node(), id, isNew)) return false;
        record(RecordType::MemberReference);
        i32(id);
        // Queued at the first meeting only, so an object gets one record however many references
        // point to it, and reference cycles come to an end.
        if (isNew) queue_.emplace_back(v.node(), id);
        return true;
      }
    }
    return false;
  }

  // A primitive member of a typed layout is written bare. In an untyped layout nothing declares
  // its type, so it goes through valueRecord and carries a type byte.
  bool memberValue(const Member& m, const MemberType& declared, bool typed) {
    if (typed && declared.binary == BinaryType::Primitive) {
      if (primitive(m.value, declared.primitive)) return true;
      // primitive() returns false only through fail(), so error_ is set. The name is added in
      // place because a second fail() would be ignored.
      error_->message = fmt::format("member {}: {}", m.name, error_->message);
      return false;
    }
    return valueRecord(m.value);
  }

  bool elements(const ArrayObject& a) {
    const auto& items = a.elements;
    if (a.elementType.binary == BinaryType::Primitive) {
      for (const auto& v : items) {
        if (!primitive(v, a.elementType.primitive)) return false;
      }
      return true;
    }
    for (std::size_t i = 0; i < items.size();) {
      if (!items[i].isNull()) {
        if (!valueRecord(items[i++])) return false;
        continue;
      }
      // Folds consecutive nulls into one record. For a, null, null, null, b the run is 3 and goes
      // out as ObjectNullMultiple256 with the byte 3; a run of 255 still fits that byte, 256 needs
      // the four-byte count.
      std::size_t run = 1;
      while (i + run < items.size() && items[i + run].isNull()) ++run;
      if (run == 1) {
        record(RecordType::ObjectNull);
      } else if (run < 256) {
        record(RecordType::ObjectNullMultiple256);
        u8(static_cast<std::uint8_t>(run));
      } else {
        record(RecordType::ObjectNullMultiple);
        i32(static_cast<std::int32_t>(run));
      }
      i += run;
    }
    return true;
  }

  // ---- records

  static bool sameLayout(const ClassObject& a, const ClassObject& b) {
    // Member order counts as well as names. Types must agree because a ClassWithId record repeats
    // none of them, and bare primitive bytes would be read by the earlier layout.
    if (a.typed != b.typed || a.members.size() != b.members.size()) return false;
    for (std::size_t i = 0; i < a.members.size(); ++i) {
      if (a.members[i].name != b.members[i].name) return false;
      if (a.typed && a.members[i].type != b.members[i].type) return false;
    }
    return true;
  }

  // Writes what a type needs beyond its type byte. For a Class, at() throws if the library has no
  // id yet, so classRecord and arrayRecord call library() first.
  void typeInfo(const MemberType& t) {
    switch (t.binary) {
      case BinaryType::Primitive:
      case BinaryType::PrimitiveArray:
        u8(static_cast<std::uint8_t>(t.primitive));
        break;
      case BinaryType::SystemClass:
        lps(t.className);
        break;
      case BinaryType::Class:
        lps(t.className);
        i32(libraryIds_.at(t.library));
        break;
      default:
        break;
    }
  }

  // Writes a full or short header, then the member values. It serves queued objects and, with a
  // negative id, inline value types.
  bool classRecord(const ClassObject& c, std::int32_t id) {
    // The newline keeps the two parts apart: "A" with "BC" and "AB" with "C" give different keys.
    std::string key = c.typeName;
    key += '\n';
    key += c.library;
    // Like the runtime, only the latest layout of a name is remembered: a differing instance writes a full
    // record and replaces it.
    auto it = classes_.find(key);
    if (it != classes_.end() && sameLayout(*it->second.first, c)) {
      record(RecordType::ClassWithId);
      i32(id);
      i32(it->second.metadataId);
    } else {
      // New libraries take their numbers here, the class's own before those of its member types.
      // The id of this object was fixed by the caller and does not move.
      std::int32_t libId = 0;
      if (!c.library.empty() && !library(c.library, libId)) return false;
      if (c.typed) {
        std::int32_t ignored;
        for (const auto& m : c.members) {
          if (m.type.binary == BinaryType::Class && !library(m.type.library, ignored)) return false;
        }
      }
      if (c.typed) {
        record(c.library.empty() ? RecordType::SystemClassWithMembersAndTypes : RecordType::ClassWithMembersAndTypes);
      } else {
        record(c.library.empty() ? RecordType::SystemClassWithMembers : RecordType::ClassWithMembers);
      }
      i32(id);
      lps(c.typeName);
      i32(static_cast<std::int32_t>(c.members.size()));
      // The layout goes by columns, not member by member: all names, then all type bytes, then the
      // extra type data of those members that have some.
      for (const auto& m : c.members) lps(m.name);
      if (c.typed) {
        for (const auto& m : c.members) u8(static_cast<std::uint8_t>(m.type.binary));
        for (const auto& m : c.members) typeInfo(m.type);
      }
      if (!c.library.empty()) i32(libId);
      // Stored before the members are written, so a nested inline object of the same class and
      // layout can already point to this record.
      it = classes_.insert_or_assign(std::move(key), Layout{&c, id}).first;
    }
    // Refers to the ClassObject in the document, not to the map entry. Writing members can
    // re-enter classRecord, which may rehash classes_ or replace the entry, so the iterator must
    // not be used beyond this line.
    const ClassObject& layout = *it->second.first;
    for (std::size_t i = 0; i < c.members.size(); ++i) {
      if (!memberValue(c.members[i], layout.members[i].type, layout.typed)) return false;
    }
    return true;
  }

  // Checks the array's shape against its contents, writes the header and leaves the values to
  // elements(). Lengths 2 and 3 call for 6 elements. An array without lengths counts as 0 elements
  // and is then refused in each branch below.
  bool arrayRecord(const ArrayObject& a, std::int32_t id) {
    std::uint64_t count = a.lengths.empty() ? 0 : 1;
    for (auto l : a.lengths) {
      // Tested before the cast, which would turn -1 into a huge factor.
      if (l < 0) return fail("negative array length");
      count *= static_cast<std::uint64_t>(l);
    }
    if (count != a.elements.size()) {
      return fail(fmt::format("array lengths give {} elements but it holds {}", count, a.elements.size()));
    }
    // Lower bounds are written without a count of their own, so there must be one per dimension
    // where the shape has them and none otherwise.
    if (hasLowerBounds(a.shape) ? a.lowerBounds.size() != a.lengths.size() : !a.lowerBounds.empty()) {
      return fail("array lower bounds do not match its shape");
    }
    auto singleRecord = [&](RecordType rt) {
      if (a.lengths.size() != 1) return fail("a single-dimension array record with several lengths");
      record(rt);
      i32(id);
      i32(a.lengths[0]);
      return true;
    };
    switch (a.record) {
      case ArrayRecord::SinglePrimitive:
        // elements() picks bare values or records by the element type, so that type has to agree
        // with the record written here.
        if (a.elementType.binary != BinaryType::Primitive) return fail("a primitive array of non-primitive elements");
        if (!singleRecord(RecordType::ArraySinglePrimitive)) return false;
        u8(static_cast<std::uint8_t>(a.elementType.primitive));
        break;
      case ArrayRecord::SingleString:
        if (!singleRecord(RecordType::ArraySingleString)) return false;
        break;
      case ArrayRecord::SingleObject:
        if (!singleRecord(RecordType::ArraySingleObject)) return false;
        break;
      case ArrayRecord::Binary: {
        if (a.lengths.empty() || a.lengths.size() > 32) return fail("array rank outside 1..32");
        std::int32_t ignored;
        if (a.elementType.binary == BinaryType::Class && !library(a.elementType.library, ignored)) return false;
        record(RecordType::BinaryArray);
        i32(id);
        u8(static_cast<std::uint8_t>(a.shape));
        i32(static_cast<std::int32_t>(a.lengths.size()));
        for (auto l : a.lengths) i32(l);
        for (auto b : a.lowerBounds) i32(b);
        u8(static_cast<std::uint8_t>(a.elementType.binary));
        typeInfo(a.elementType);
        break;
      }
    }
    return elements(a);
  }

  bool emitStream() {
    const Value& root = doc_.root;
    if (!root.isString() && !root.isObject()) return fail("the root must be an object or a string");
    if (root.isObject() && !checkNode(root)) return false;
    if (!advance()) return false;
    const std::int32_t rootId = counter_;
    record(RecordType::SerializedStreamHeader);
    i32(rootId);
    i32(-1);
    i32(1);
    i32(0);
    if (root.isString()) {
      stringIds_.emplace(root.text(), rootId);
      last_ = Met::String;
      lastString_ = root.text();
      lastId_ = rootId;
      record(RecordType::BinaryObjectString);
      i32(rootId);
      lps(root.text());
    } else {
      // Entered as if just met. A root whose first reference is to itself then writes id 1 without
      // moving the counter, unless a new library record came in between, and it is not queued a
      // second time.
      nodeIds_[root.node()] = rootId;
      last_ = Met::Node;
      lastNode_ = root.node();
      lastId_ = rootId;
      queue_.emplace_back(root.node(), rootId);
    }
    while (!queue_.empty()) {
      // Copied, not bound by reference, because pop_front destroys the entry. Objects found while
      // writing join the back, so records follow the order of first meeting.
      auto [node, id] = queue_.front();
      queue_.pop_front();
      const Object& object = doc_.at(node);
      bool ok = std::holds_alternative<ClassObject>(object) ? classRecord(std::get<ClassObject>(object), id)
                                                            : arrayRecord(std::get<ArrayObject>(object), id);
      if (!ok) return false;
    }
    record(RecordType::MessageEnd);
    return true;
  }

  // The instance whose full record describes the class, owned by the document, and that record's
  // id, which is negative if the instance was an inline value type.
  struct Layout {
    const ClassObject* first;
    std::int32_t metadataId;
  };

  const Document& doc_;
  std::vector<std::uint8_t> out_;
  std::optional<Error> error_;

  std::int32_t counter_ = 0;
  // last_ tells whether lastNode_ or lastString_ is current. Inline value types advance the
  // counter without touching these fields.
  Met last_ = Met::Nothing;
  NodeId lastNode_ = 0;
  std::string_view lastString_;
  std::int32_t lastId_ = 0;
  int inlineDepth_ = 0;

  std::vector<std::int32_t> nodeIds_;  // 0: not met yet
  std::unordered_map<std::string_view, std::int32_t> stringIds_;
  std::unordered_map<std::string_view, std::int32_t> libraryIds_;
  std::unordered_map<std::string, Layout> classes_;  // by name and library
  std::deque<std::pair<NodeId, std::int32_t>> queue_;
};

}  // namespace

Result<std::vector<std::uint8_t>> write(const Document& doc) {
  auto result = [&]() -> Result<std::vector<std::uint8_t>> {
    // Covers the allocations of the Emitter's constructor as well as the run. An exception
    // destroys the Emitter and its buffer, so the error carries offset 0.
    try {
      return Emitter(doc).run();
    } catch (const std::exception& e) {
      return Error{0, fmt::format("out of resources while writing: {}", e.what())};
    }
  }();
  if (!result) log::get("serialization")->debug("write failed {}", result.error().describe());
  return result;
}

}  // namespace zk::nrbf
