/*
 * Turns the bytes of a .NET binary serialization stream into a Document. read() runs a one-use
 * Parser, whose parse() checks the header and then takes top-level records until the end record.
 * Class and array records add a node and fill it through readMembers() or readElements(), which
 * call readValue() and so recurse into nested records. Strings, nodes and libraries are entered in
 * one id table, and references wait as fixups until resolve() can look them all up. A step that
 * fails stores the error and returns false, which its callers pass straight up.
 */
#include "engine/serialization/reader.h"

#include <fmt/format.h>

#include <exception>
#include <limits>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/utf8.h"
#include "engine/serialization/record_type.h"

namespace zk::nrbf {
namespace {

// The default memory limit is 4 MiB plus 64 bytes per input byte, so a 1000-byte input may use
// 4194304 + 64000 = 4258304 bytes.
constexpr std::size_t kBaseMemory = std::size_t{4} << 20;
constexpr std::size_t kMemoryPerInputByte = 64;
constexpr std::int32_t kMaxRank = 32;

// Fewest bytes a primitive takes on the wire (Char is 1 to 4 bytes of UTF-8, Decimal a length-prefixed text).
std::size_t minWireSize(PrimitiveType type) {
  // readPrimitive() uses the result as the exact width of the fixed-size types, while
  // readArrayRecord() uses it as a lower bound to refuse an impossible element count before
  // allocating.
  switch (type) {
    case PrimitiveType::Double:
    case PrimitiveType::Int64:
    case PrimitiveType::UInt64:
    case PrimitiveType::TimeSpan:
    case PrimitiveType::DateTime:
      return 8;
    case PrimitiveType::Int32:
    case PrimitiveType::UInt32:
    case PrimitiveType::Single:
      return 4;
    case PrimitiveType::Int16:
    case PrimitiveType::UInt16:
      return 2;
    default:
      return 1;
  }
}

std::string describeRecord(std::uint8_t code) {
  auto name = recordTypeName(code);
  if (name == "unknown") return fmt::format("unknown record type 0x{:02x}", code);
  return fmt::format("{} record (0x{:02x})", name, code);
}

// The shape of a class as one record spelled it out. Later ClassWithId records share it through
// layouts_ instead of repeating names and types.
struct ClassLayout {
  std::string typeName;
  std::string library;
  bool typed = false;
  std::vector<std::pair<std::string, MemberType>> members;
  // Charged again for each instance, because names and types are copied into every Member. A
  // ClassWithId record of a few bytes can therefore cost far more memory than it takes in the
  // stream.
  std::size_t memoryPerInstance = 0;
};

// All three kinds share one id space; the kind tells whether IdEntry::index points into strings_,
// the document's nodes or libraries_.
enum class IdKind : std::uint8_t { String, Node, Library };

struct IdEntry {
  IdKind kind;
  std::uint32_t index;
};

// Where a value read from the stream goes: a member of a class or an element of an array.
struct Slot {
  NodeId node;
  std::size_t index;
};

// A reference still to be filled in. The offset is that of the reference record, so an id that
// turns out to be undefined can be reported where it was used.
struct Fixup {
  Slot slot;
  std::int32_t id;
  std::size_t offset;
};

// Reads one stream, once. The cursor pos_ moves past a byte only after a check that the byte
// exists, and a method that returns false has already set error_.
class Parser {
 public:
  Parser(std::span<const std::uint8_t> bytes, const ReadOptions& options)
      : data_(bytes.data()),
        size_(bytes.size()),
        maxDepth_(options.maxDepth),
        maxMemory_(options.maxMemory ? options.maxMemory : kBaseMemory + kMemoryPerInputByte * bytes.size()) {}

  // The document is moved out, so a parser can't be run a second time.
  Result<Document> run() {
    if (!parse()) return *error_;
    return std::move(doc_);
  }

  std::size_t invalidUtf8() const { return invalidUtf8_; }
  std::size_t firstInvalidUtf8() const { return firstInvalidUtf8_; }

 private:
  // ---- failures and cursor

  bool failAt(std::size_t offset, std::string message) {
    // The first failure is kept, as it is the one closest to the cause.
    if (!error_) error_ = Error{offset, std::move(message)};
    return false;
  }
  bool fail(std::string message) { return failAt(pos_, std::move(message)); }

  // pos_ stays at or below size_, so this unsigned subtraction can't wrap.
  std::size_t remaining() const { return size_ - pos_; }

  bool need(std::size_t n, std::string_view what) {
    // Comparing with what is left, rather than adding n to pos_, avoids an overflow for a large n.
    if (remaining() >= n) return true;
    return fail(fmt::format("unexpected end of data reading {} ({} bytes needed, {} left)", what, n, remaining()));
  }

  // Does no bounds check: callers make sure that n bytes are left, and n is at most 8. The bytes
  // 78 56 34 12 give 0x12345678 whatever the byte order of the host.
  std::uint64_t loadLE(std::size_t n) {
    std::uint64_t v = 0;
    for (std::size_t i = 0; i < n; ++i) v |= std::uint64_t{data_[pos_ + i]} << (8 * i);
    pos_ += n;
    return v;
  }

  bool readU8(std::uint8_t& v, std::string_view what) {
    if (!need(1, what)) return false;
    v = data_[pos_++];
    return true;
  }

  bool readI32(std::int32_t& v, std::string_view what) {
    if (!need(4, what)) return false;
    v = static_cast<std::int32_t>(static_cast<std::uint32_t>(loadLE(4)));
    return true;
  }

  bool readCount(std::int32_t& v, std::string_view what) {
    // Taken before the read, so a negative count is reported at the number itself and not after
    // it.
    std::size_t at = pos_;
    if (!readI32(v, what)) return false;
    if (v < 0) return failAt(at, fmt::format("negative {} {}", what, v));
    return true;
  }

  // Length-prefixed UTF-8: the byte length in 7-bit groups, low group first, at most five bytes.
  bool readString(std::string& out, std::string_view what) {
    // For example, the length bytes AC 02 give 0x2C + (2 << 7) = 300.
    std::size_t at = pos_;
    std::uint32_t length = 0;
    for (int i = 0;; ++i) {
      if (i == 5) return failAt(at, fmt::format("length of {} runs past five bytes", what));
      if (remaining() == 0) return fail(fmt::format("unexpected end of data reading the length of {}", what));
      std::uint8_t b = data_[pos_++];
      // The fifth group is shifted by 28, so only its low three bits fit below 2^31. A
      // continuation bit on this byte leads to the i == 5 failure on the next round.
      if (i == 4 && (b & 0x7F) > 0x07) return failAt(at, fmt::format("length of {} exceeds 2^31-1", what));
      length |= std::uint32_t{b & 0x7Fu} << (7 * i);
      if (!(b & 0x80)) break;
    }
    // Checked before the copy, so a false length can't make the string allocate more than the
    // input holds.
    if (length > remaining()) {
      return failAt(at, fmt::format("{} of {} bytes runs past the end of data ({} left)", what, length, remaining()));
    }
    out.assign(reinterpret_cast<const char*>(data_ + pos_), length);
    // A single stray byte must not make every later writer of the string (JSON, the cloud copy) fail.
    if (std::size_t n = replaceInvalidUtf8(out)) {
      // pos_ still stands at the start of the text here, so the recorded offset is that of the
      // first string affected.
      if (invalidUtf8_ == 0) firstInvalidUtf8_ = pos_;
      invalidUtf8_ += n;
    }
    // Advances by the length on the wire, since the replacement may have changed out.size().
    pos_ += length;
    return true;
  }

  bool charge(std::size_t bytes) {
    // A running estimate that never goes down. Class instances and arrays are charged before their
    // storage is allocated, so an oversized request fails here and not in the allocator.
    used_ += bytes;
    if (used_ <= maxMemory_) return true;
    return fail(fmt::format("the data would take more than {} bytes of memory, the limit for {} bytes of input",
                            maxMemory_, size_));
  }

  bool define(std::int32_t id, IdEntry entry, std::size_t offset) {
    // emplace refuses an id that is already there, whichever kind it names. Without this, a
    // reference could mean two different things.
    if (!ids_.emplace(id, entry).second) return failAt(offset, fmt::format("id {} is defined twice", id));
    return true;
  }

  // ---- primitives

  bool readChar(Value& out) {
    std::size_t at = pos_;
    std::uint8_t b0;
    if (!readU8(b0, "a Char")) return false;
    std::size_t extra;
    char32_t cp;
    // One to four bytes make a Char, and the lead byte gives the number that follow. 80 to C1 are
    // refused as leads, being continuation bytes or the start of an overlong pair, and so is
    // anything above F4.
    if (b0 < 0x80) {
      out = Value::character(b0);
      return true;
    } else if (b0 >= 0xC2 && b0 <= 0xDF) {
      extra = 1;
      cp = b0 & 0x1F;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
      extra = 2;
      cp = b0 & 0x0F;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
      extra = 3;
      cp = b0 & 0x07;
    } else {
      return failAt(at, fmt::format("invalid UTF-8 lead byte 0x{:02x} in a Char", b0));
    }
    if (!need(extra, "a Char")) return false;
    for (std::size_t i = 0; i < extra; ++i) {
      std::uint8_t b = data_[pos_++];
      if ((b & 0xC0) != 0x80) return failAt(at, "invalid UTF-8 continuation byte in a Char");
      // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 and then to 0x20AC.
      cp = (cp << 6) | (b & 0x3F);
    }
    // Some bad forms show only in the finished number: E0 80 80 decodes to 0, which is overlong,
    // and F4 90 80 80 to 0x110000, past the last code point.
    if ((extra == 2 && cp < 0x800) || (extra == 3 && (cp < 0x10000 || cp > 0x10FFFF))) {
      return failAt(at, "overlong or out-of-range UTF-8 in a Char");
    }
    out = Value::character(cp);
    return true;
  }

  bool readPrimitive(PrimitiveType type, Value& out) {
    // Widens a narrow two's complement number to 64 bits without a branch. For 8 bits, 0xFE ^ 0x80
    // is 0x7E, and subtracting 0x80 wraps to 0xFFFFFFFFFFFFFFFE, which is -2.
    auto signExtend = [](std::uint64_t v, int bits) {
      std::uint64_t m = std::uint64_t{1} << (bits - 1);
      return (v ^ m) - m;
    };
    switch (type) {
      case PrimitiveType::Boolean: {
        std::uint8_t b;
        if (!readU8(b, "a Boolean")) return false;
        // Any nonzero byte counts as true.
        out = Value::boolean(b != 0);
        return true;
      }
      case PrimitiveType::Byte:
      case PrimitiveType::SByte:
      case PrimitiveType::Int16:
      case PrimitiveType::UInt16:
      case PrimitiveType::Int32:
      case PrimitiveType::UInt32:
      case PrimitiveType::Single:
      case PrimitiveType::Int64:
      case PrimitiveType::UInt64:
      case PrimitiveType::Double:
      case PrimitiveType::TimeSpan:
      case PrimitiveType::DateTime: {
        // All types of this group have a fixed width, so the minimum size is the exact one. It is
        // checked here because loadLE() doesn't check.
        std::size_t n = minWireSize(type);
        if (remaining() < n) {
          return fail(fmt::format("unexpected end of data reading a {} ({} bytes needed, {} left)",
                                  primitiveTypeName(type), n, remaining()));
        }
        std::uint64_t bits = loadLE(n);
        if (type == PrimitiveType::SByte) bits = signExtend(bits, 8);
        if (type == PrimitiveType::Int16) bits = signExtend(bits, 16);
        if (type == PrimitiveType::Int32) bits = signExtend(bits, 32);
        out = Value::raw(type, bits);
        return true;
      }
      case PrimitiveType::Char:
        return readChar(out);
      case PrimitiveType::Decimal: {
        std::string text;
        if (!readString(text, "a Decimal")) return false;
        out = Value::decimal(std::move(text));
        return true;
      }
      // These two have no inline form, so they leave the switch and reach the failure below.
      case PrimitiveType::Null:
      case PrimitiveType::String:
        break;
    }
    return fail(fmt::format("primitive type {} cannot be read as a value", primitiveTypeName(type)));
  }

  bool readValuePrimitiveType(PrimitiveType& out, std::string_view what) {
    // The code is checked before it is used as an enum value, so the types stored in layouts and
    // arrays are ones that isValuePrimitive() accepts.
    std::size_t at = pos_;
    std::uint8_t code;
    if (!readU8(code, what)) return false;
    if (!isPrimitiveTypeCode(code) || !isValuePrimitive(static_cast<PrimitiveType>(code))) {
      return failAt(at, fmt::format("invalid primitive type code {} for {}", code, what));
    }
    out = static_cast<PrimitiveType>(code);
    return true;
  }

  // ---- libraries and type information

  bool readLibrary() {
    // The caller has already consumed the record type byte, so pos_ - 1 is where the record
    // starts. The other record readers use the same convention.
    std::size_t at = pos_ - 1;
    std::int32_t id;
    std::string name;
    if (!readI32(id, "library id") || !readString(name, "library name")) return false;
    if (!charge(name.size() + sizeof(std::string))) return false;
    // Stored before define() is called, so that size() - 1 is the new entry's index.
    libraries_.push_back(std::move(name));
    return define(id, {IdKind::Library, static_cast<std::uint32_t>(libraries_.size() - 1)}, at);
  }

  bool libraryName(std::int32_t id, std::string& out, std::size_t at) {
    // Looked up at once, so a library record has to come before the first class that names it.
    // Object references are looser: they may point forward, because resolve() runs at the end.
    auto it = ids_.find(id);
    if (it == ids_.end() || it->second.kind != IdKind::Library) {
      return failAt(at, fmt::format("library id {} is not defined by an earlier library record", id));
    }
    out = libraries_[it->second.index];
    return true;
  }

  // The extra information that follows a binary type code (member types and array element types).
  bool readTypeInfo(MemberType& type, std::string_view what) {
    // Fills in what the code in type.binary calls for: a primitive code, a class name, or a class
    // name with its library id. The remaining kinds carry nothing and read no bytes.
    switch (type.binary) {
      case BinaryType::Primitive:
      case BinaryType::PrimitiveArray:
        return readValuePrimitiveType(type.primitive, what);
      case BinaryType::SystemClass:
        return readString(type.className, what);
      case BinaryType::Class: {
        if (!readString(type.className, what)) return false;
        std::size_t at = pos_;
        std::int32_t lib;
        return readI32(lib, "library id") && libraryName(lib, type.library, at);
      }
      default:
        return true;
    }
  }

  bool readBinaryType(BinaryType& out) {
    // Reads without a bounds check: the caller must have called need() for this byte. The cursor
    // moves only once the code is known to be valid, so an error points at the code.
    std::uint8_t code = data_[pos_];
    if (code > 7) return fail(fmt::format("unknown binary type code {}", code));
    ++pos_;
    out = static_cast<BinaryType>(code);
    return true;
  }

  // ---- records

  bool readStringRecord(Value& out) {
    std::size_t at = pos_ - 1;
    std::int32_t id;
    std::string text;
    if (!readI32(id, "string id") || !readString(text, "a string")) return false;
    // A flat 64 bytes is charged on top of the text, so that a great many empty strings still
    // count against the limit.
    if (!charge(text.size() + 64)) return false;
    // Kept in strings_ as well, so resolve() can build the values of later references from the
    // same shared text.
    strings_.push_back(std::make_shared<const std::string>(std::move(text)));
    out = Value::string(strings_.back());
    return define(id, {IdKind::String, static_cast<std::uint32_t>(strings_.size() - 1)}, at);
  }

  bool readClassLayout(std::uint8_t rt, std::shared_ptr<ClassLayout>& layout) {
    // The parts follow the order of the wire: class name, member count, all names, all type codes,
    // the extra information for those codes, and last the library id.
    layout = std::make_shared<ClassLayout>();
    if (!readString(layout->typeName, "class name")) return false;
    std::size_t at = pos_;
    std::int32_t count;
    if (!readCount(count, "member count")) return false;
    // Every member needs at least its one-byte name length.
    if (static_cast<std::size_t>(count) > remaining()) {
      return failAt(at, fmt::format("member count {} exceeds the {} bytes left", count, remaining()));
    }
    // Charged before resize(), because one input byte per claimed member is enough to pass the
    // check above while an entry takes much more memory.
    if (!charge(static_cast<std::size_t>(count) * sizeof(std::pair<std::string, MemberType>))) return false;
    layout->members.resize(static_cast<std::size_t>(count));
    for (auto& m : layout->members) {
      if (!readString(m.first, "member name")) return false;
    }
    layout->typed = rt == static_cast<std::uint8_t>(RecordType::SystemClassWithMembersAndTypes) ||
                    rt == static_cast<std::uint8_t>(RecordType::ClassWithMembersAndTypes);
    if (layout->typed) {
      // One check covers the code bytes of all members, which is what readBinaryType() relies on.
      if (!need(layout->members.size(), "member types")) return false;
      for (auto& m : layout->members) {
        if (!readBinaryType(m.second.binary)) return false;
      }
      // Needs its own loop, since the extra information starts only after the last code. With the
      // codes 0, 1 and 3, what follows is a primitive code for the first member, nothing for the
      // second and a class name for the third.
      for (auto& m : layout->members) {
        if (!readTypeInfo(m.second, "a member type")) return false;
      }
    }
    // For the two system records the library stays empty, which stands for the system library.
    if (rt == static_cast<std::uint8_t>(RecordType::ClassWithMembers) ||
        rt == static_cast<std::uint8_t>(RecordType::ClassWithMembersAndTypes)) {
      std::size_t libAt = pos_;
      std::int32_t lib;
      if (!readI32(lib, "library id") || !libraryName(lib, layout->library, libAt)) return false;
    }
    for (const auto& m : layout->members) {
      layout->memoryPerInstance +=
          sizeof(Member) + m.first.size() + m.second.className.size() + m.second.library.size();
    }
    return true;
  }

  bool readClassRecord(std::uint8_t rt, int depth, bool inPlace, NodeId& out) {
    // Nested records come back here through readMembers() and readValue(), so the depth limit
    // bounds the use of the call stack. Top-level records start at depth 1, and a depth equal to
    // the limit is still accepted.
    std::size_t at = pos_ - 1;
    if (depth > maxDepth_) return failAt(at, fmt::format("records nested deeper than {}", maxDepth_));
    std::int32_t objectId;
    if (!readI32(objectId, "object id")) return false;
    std::shared_ptr<const ClassLayout> layout;
    // This record has no layout of its own; it names an earlier class record whose layout it
    // reuses.
    if (rt == static_cast<std::uint8_t>(RecordType::ClassWithId)) {
      std::int32_t metadataId;
      if (!readI32(metadataId, "metadata id")) return false;
      auto it = layouts_.find(metadataId);
      if (it == layouts_.end()) {
        return failAt(at, fmt::format("class record {} refers to metadata id {}, which no earlier class record defines",
                                      objectId, metadataId));
      }
      layout = it->second;
    } else {
      std::shared_ptr<ClassLayout> fresh;
      if (!readClassLayout(rt, fresh)) return false;
      layout = std::move(fresh);
    }
    if (!charge(sizeof(Object) + layout->memoryPerInstance + layout->typeName.size())) return false;

    ClassObject object(layout->typeName, layout->library);
    object.typed = layout->typed;
    // Only a record met in the place of a value is marked so; one at the top level has identity
    // and is reached by reference.
    object.valueType = inPlace;
    object.members.reserve(layout->members.size());
    // Every member exists with a default Value before any is read. Null runs can then simply skip
    // members, and a fixup can address its member by index.
    for (const auto& [name, type] : layout->members) object.members.push_back(Member{name, type, Value()});
    NodeId node = doc_.add(std::move(object));
    // The id and the layout are registered before the members are read, because a nested record
    // may already use them: a node that contains another instance of its own class names this
    // layout while the outer one is unfinished.
    if (!define(objectId, {IdKind::Node, node}, at)) return false;
    // Instances that borrowed a layout are entered too, so a later record may name any earlier
    // instance. The emplace can't meet an existing key, since define() has just refused
    // duplicates.
    layouts_.emplace(objectId, layout);
    out = node;
    return readMembers(node, *layout, depth);
  }

  bool readMembers(NodeId node, const ClassLayout& layout, int depth) {
    const std::size_t n = layout.members.size();
    // There is no step in the loop header: one value moves i by one, while a null run moves it by
    // its length.
    for (std::size_t i = 0; i < n;) {
      const MemberType& type = layout.members[i].second;
      Value v;
      // A member declared primitive is stored bare, with no record type byte before it. In a
      // layout without types, the same number comes as a MemberPrimitiveTyped record through
      // readValue().
      if (layout.typed && type.binary == BinaryType::Primitive) {
        if (!readPrimitive(type.primitive, v)) return false;
        // The object is looked up again for each store. Reading a value may add nodes to the
        // document, and that ends the life of earlier pointers.
        doc_.classAt(node)->members[i++].value = std::move(v);
        continue;
      }
      std::size_t at = pos_;
      std::uint32_t nulls = 0;
      if (!readValue(v, nulls, depth, Slot{node, i})) return false;
      if (nulls == 0) {
        doc_.classAt(node)->members[i++].value = std::move(v);
        continue;
      }
      // With 5 members and i at 3, a run of 2 just fits and a run of 3 is refused.
      if (nulls > n - i) {
        return failAt(
            at, fmt::format("a run of {} nulls overruns the {} members left in {}", nulls, n - i, layout.typeName));
      }
      // A run may reach past nullable members into a primitive one, which has no null. For the
      // members Object, Object, Int32, a run of 3 that starts at the first fails at the third.
      for (std::size_t k = i; k < i + nulls; ++k) {
        if (layout.typed && layout.members[k].second.binary == BinaryType::Primitive) {
          return failAt(at, fmt::format("a null run covers the primitive member {}", layout.members[k].first));
        }
      }
      i += nulls;
    }
    return true;
  }

  bool readArrayRecord(std::uint8_t rt, int depth, NodeId& out) {
    std::size_t at = pos_ - 1;
    // An array counts as a level of nesting just as a class does, so arrays within arrays are
    // bounded as well.
    if (depth > maxDepth_) return failAt(at, fmt::format("records nested deeper than {}", maxDepth_));
    std::int32_t id;
    if (!readI32(id, "array id")) return false;
    ArrayObject array;
    std::int32_t length = 0;
    switch (static_cast<RecordType>(rt)) {
      case RecordType::ArraySinglePrimitive:
        array.record = ArrayRecord::SinglePrimitive;
        if (!readCount(length, "array length")) return false;
        array.elementType.binary = BinaryType::Primitive;
        if (!readValuePrimitiveType(array.elementType.primitive, "array elements")) return false;
        array.lengths = {length};
        break;
      case RecordType::ArraySingleObject:
        array.record = ArrayRecord::SingleObject;
        if (!readCount(length, "array length")) return false;
        array.elementType = MemberType::object();
        array.lengths = {length};
        break;
      case RecordType::ArraySingleString:
        array.record = ArrayRecord::SingleString;
        if (!readCount(length, "array length")) return false;
        array.elementType = MemberType::string();
        array.lengths = {length};
        break;
      default:
        // The other three records imply one dimension and a plain element type. This one spells
        // out its shape, rank, lengths and element type.
        array.record = ArrayRecord::Binary;
        if (!readBinaryArrayHeader(array)) return false;
        break;
    }
    std::uint64_t count = 1;
    for (auto l : array.lengths) count *= static_cast<std::uint64_t>(l);  // each length < 2^31, rank <= 32: checked
    const bool primitive = array.elementType.binary == BinaryType::Primitive;
    if (primitive) {
      std::size_t size = minWireSize(array.elementType.primitive);
      // Dividing what is left avoids multiplying a count from the input. Ten Int32 values with 39
      // bytes left fail, as 39 / 4 is 9.
      if (count > remaining() / size) {
        return fail(fmt::format("array of {} {} values needs at least {} bytes, {} left", count,
                                primitiveTypeName(array.elementType.primitive), count * size, remaining()));
      }
    }
    // For arrays of other types this is the only limit on the count. It can't be compared with the
    // bytes left, because a single null run record of five bytes may stand for a huge number of
    // elements.
    if (!charge(sizeof(Object) + static_cast<std::size_t>(count) * sizeof(Value))) return false;
    // All elements exist before the first is read, for the same reasons as the members of a class.
    // A length of zero gives an empty array, and readElements() then reads nothing.
    array.elements.resize(static_cast<std::size_t>(count));
    NodeId node = doc_.add(std::move(array));
    if (!define(id, {IdKind::Node, node}, at)) return false;
    out = node;
    return readElements(node, static_cast<std::size_t>(count), depth);
  }

  bool readBinaryArrayHeader(ArrayObject& array) {
    // The order on the wire is shape, rank, lengths, lower bounds for the offset shapes only, and
    // then the element type with its extra information.
    std::size_t at = pos_;
    std::uint8_t shape;
    if (!readU8(shape, "array shape")) return false;
    if (shape > 5) return failAt(at, fmt::format("unknown array shape {}", shape));
    array.shape = static_cast<ArrayShape>(shape);
    at = pos_;
    std::int32_t rank;
    if (!readI32(rank, "array rank")) return false;
    // The rank is bounded before it sizes the vectors below.
    if (rank < 1 || rank > kMaxRank) return failAt(at, fmt::format("array rank {} is outside 1..{}", rank, kMaxRank));
    if ((array.shape == ArrayShape::Single || array.shape == ArrayShape::SingleOffset) && rank != 1) {
      return failAt(at, fmt::format("a single-dimension array with rank {}", rank));
    }
    const std::size_t r = static_cast<std::size_t>(rank);
    if (!need(r * 4, "array lengths")) return false;
    std::uint64_t count = 1;
    array.lengths.resize(r);
    for (auto& l : array.lengths) {
      if (!readCount(l, "array length")) return false;
      // Checked after every factor, so the product can't wrap: both sides are below 2^31 and their
      // product is below 2^62. Lengths of 65536 and 65536 give 2^32 and are refused.
      count *= static_cast<std::uint64_t>(l);
      if (count > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) {
        return fail("array has more than 2^31-1 elements");
      }
    }
    if (hasLowerBounds(array.shape)) {
      if (!need(r * 4, "array lower bounds")) return false;
      array.lowerBounds.resize(r);
      for (std::size_t i = 0; i < r; ++i) {
        if (!readI32(array.lowerBounds[i], "array lower bound")) return false;
        // The highest index of the dimension, worked out in 64 bits. A lower bound of 2147483640
        // with length 8 ends exactly at 2^31-1 and passes, while length 9 is refused.
        std::int64_t last = std::int64_t{array.lowerBounds[i]} + array.lengths[i] - 1;
        if (last > std::numeric_limits<std::int32_t>::max()) return fail("array bounds overflow a 32-bit index");
      }
    }
    if (!need(1, "array element type") || !readBinaryType(array.elementType.binary)) return false;
    return readTypeInfo(array.elementType, "the array element type");
  }

  bool readElements(NodeId node, std::size_t count, int depth) {
    // A copy, not a reference: nested elements add nodes to the document, which may move the array
    // while the loop still needs its type.
    const MemberType type = doc_.arrayAt(node)->elementType;
    if (type.binary == BinaryType::Primitive) {
      // Primitive elements stand one after another with no record bytes, so neither null runs nor
      // references can occur among them.
      for (std::size_t i = 0; i < count; ++i) {
        Value v;
        if (!readPrimitive(type.primitive, v)) return false;
        doc_.arrayAt(node)->elements[i] = std::move(v);
      }
      return true;
    }
    for (std::size_t i = 0; i < count;) {
      std::size_t at = pos_;
      Value v;
      std::uint32_t nulls = 0;
      if (!readValue(v, nulls, depth, Slot{node, i})) return false;
      if (nulls == 0) {
        doc_.arrayAt(node)->elements[i++] = std::move(v);
      } else if (nulls > count - i) {
        return failAt(at, fmt::format("a run of {} nulls overruns the {} elements left", nulls, count - i));
      } else {
        // The skipped elements keep the default Value they got from resize().
        i += nulls;
      }
    }
    return true;
  }

  // One record standing for a value (after any library records): sets `out`, or `nulls` for a null run.
  bool readValue(Value& out, std::uint32_t& nulls, int depth, Slot slot) {
    // Repeats only after a library record, which may stand before the value that needs it. Callers
    // pass nulls as 0, and if it is still 0 on return, exactly one value was read into out.
    for (;;) {
      std::size_t at = pos_;
      std::uint8_t rt;
      if (!readU8(rt, "a value record")) return false;
      switch (static_cast<RecordType>(rt)) {
        case RecordType::BinaryLibrary:
          if (!readLibrary()) return false;
          continue;
        case RecordType::BinaryObjectString:
          return readStringRecord(out);
        case RecordType::MemberReference: {
          std::int32_t id;
          if (!readI32(id, "reference id")) return false;
          // Deferred even if the id is already known, so backward and forward references take the
          // same path. The default Value holds the place until resolve() overwrites it, and slot
          // is used for nothing else.
          fixups_.push_back(Fixup{slot, id, at});
          out = Value();
          return true;
        }
        case RecordType::ObjectNull:
          nulls = 1;
          return true;
        case RecordType::ObjectNullMultiple256: {
          std::uint8_t n;
          if (!readU8(n, "null count")) return false;
          // A zero here would look to the caller like one value read, and it would store an empty
          // value and move on.
          if (n == 0) return failAt(at, "a null run of zero");
          nulls = n;
          return true;
        }
        case RecordType::ObjectNullMultiple: {
          std::int32_t n;
          if (!readI32(n, "null count")) return false;
          // Negative counts are refused too, as the cast below would turn them into very long
          // runs.
          if (n <= 0) return failAt(at, fmt::format("a null run of {}", n));
          nulls = static_cast<std::uint32_t>(n);
          return true;
        }
        case RecordType::MemberPrimitiveTyped: {
          PrimitiveType type;
          return readValuePrimitiveType(type, "a boxed primitive") && readPrimitive(type, out);
        }
        case RecordType::ClassWithId:
        case RecordType::SystemClassWithMembers:
        case RecordType::ClassWithMembers:
        case RecordType::SystemClassWithMembersAndTypes:
        case RecordType::ClassWithMembersAndTypes: {
          NodeId id;
          // The true marks the object as written in place, and depth + 1 counts the new level of
          // nesting.
          if (!readClassRecord(rt, depth + 1, true, id)) return false;
          out = Value::object(id);
          return true;
        }
        case RecordType::BinaryArray:
        case RecordType::ArraySinglePrimitive:
        case RecordType::ArraySingleObject:
        case RecordType::ArraySingleString: {
          NodeId id;
          if (!readArrayRecord(rt, depth + 1, id)) return false;
          out = Value::object(id);
          return true;
        }
        default:
          return failAt(at, unexpected(rt, "where a value was expected"));
      }
    }
  }

  static std::string unexpected(std::uint8_t rt, std::string_view where) {
    // These two are known records of the format and get a message that says why they are refused,
    // instead of one about their position.
    if (rt == static_cast<std::uint8_t>(RecordType::MethodCall) ||
        rt == static_cast<std::uint8_t>(RecordType::MethodReturn)) {
      return fmt::format("{} is not supported: only object graphs are read, not remoting messages", describeRecord(rt));
    }
    return fmt::format("{} {}", describeRecord(rt), where);
  }

  // ---- the stream

  bool parse() {
    if (size_ == 0) return fail("empty input: no stream header");
    if (data_[0] != static_cast<std::uint8_t>(RecordType::SerializedStreamHeader)) {
      return fail(
          fmt::format("not a serialization stream: it starts with byte 0x{:02x}, not a stream header", data_[0]));
    }
    // The header takes 17 bytes: the type byte and four 32-bit numbers. The root id is at offset 1
    // and the major version at 9, the offsets used in the errors. headerId is read only to move
    // past it.
    pos_ = 1;
    std::int32_t rootId, headerId, major, minor;
    if (!readI32(rootId, "stream header") || !readI32(headerId, "stream header") || !readI32(major, "stream header") ||
        !readI32(minor, "stream header")) {
      return false;
    }
    if (major != 1 || minor != 0) return failAt(9, fmt::format("unsupported stream version {}.{}", major, minor));

    // Ends at the MessageEnd record, and bytes after it are not looked at. Running out of data
    // first is an error, even between two complete records.
    for (bool end = false; !end;) {
      std::size_t at = pos_;
      if (remaining() == 0) return fail("unexpected end of data: the stream has no message end record");
      std::uint8_t rt = data_[pos_++];
      NodeId node;
      // Neither this value nor node is used after the read. What a top-level record defines is
      // found again through its id, by the fixups or as the root.
      Value ignored;
      switch (static_cast<RecordType>(rt)) {
        case RecordType::MessageEnd:
          end = true;
          break;
        case RecordType::BinaryLibrary:
          if (!readLibrary()) return false;
          break;
        case RecordType::ClassWithId:
        case RecordType::SystemClassWithMembers:
        case RecordType::ClassWithMembers:
        case RecordType::SystemClassWithMembersAndTypes:
        case RecordType::ClassWithMembersAndTypes:
          // Depth 1 is the outermost level, and false gives the object an identity.
          if (!readClassRecord(rt, 1, false, node)) return false;
          break;
        case RecordType::BinaryObjectString:
          if (!readStringRecord(ignored)) return false;
          break;
        case RecordType::BinaryArray:
        case RecordType::ArraySinglePrimitive:
        case RecordType::ArraySingleObject:
        case RecordType::ArraySingleString:
          if (!readArrayRecord(rt, 1, node)) return false;
          break;
        default:
          return failAt(at, unexpected(rt, "cannot stand at the top level"));
      }
    }
    return resolve(rootId);
  }

  // Runs after the last record, when every id of the stream is known. References to one id all
  // receive the same node index, which preserves sharing and lets an object refer to itself.
  bool resolve(std::int32_t rootId) {
    for (const auto& f : fixups_) {
      auto it = ids_.find(f.id);
      if (it == ids_.end()) return failAt(f.offset, fmt::format("reference to id {}, which no record defines", f.id));
      Value v;
      switch (it->second.kind) {
        case IdKind::String:
          v = Value::string(strings_[it->second.index]);
          break;
        case IdKind::Node:
          v = Value::object(it->second.index);
          break;
        case IdKind::Library:
          return failAt(f.offset, fmt::format("reference to id {}, which names a library", f.id));
      }
      // classAt() gives nullptr for an array, so one lookup tells the two kinds of slot apart. The
      // index is valid because members and elements were created in full before any reference was
      // read.
      if (auto* c = doc_.classAt(f.slot.node)) {
        c->members[f.slot.index].value = std::move(v);
      } else {
        doc_.arrayAt(f.slot.node)->elements[f.slot.index] = std::move(v);
      }
    }
    // The root may be a class, an array or a plain string, but not a library.
    auto it = ids_.find(rootId);
    if (it == ids_.end() || it->second.kind == IdKind::Library) {
      return failAt(1, fmt::format("the root id {} names no object or string of the stream", rootId));
    }
    doc_.root =
        it->second.kind == IdKind::String ? Value::string(strings_[it->second.index]) : Value::object(it->second.index);
    return true;
  }

  const std::uint8_t* data_;
  std::size_t size_;
  // Offset of the next unread byte.
  std::size_t pos_ = 0;
  int maxDepth_;
  std::size_t maxMemory_;
  // Bytes charged so far against maxMemory_.
  std::size_t used_ = 0;
  std::size_t invalidUtf8_ = 0;
  std::size_t firstInvalidUtf8_ = 0;
  std::optional<Error> error_;

  Document doc_;
  std::unordered_map<std::int32_t, IdEntry> ids_;
  // Keyed by the object id of the class record that defined or borrowed the layout.
  std::unordered_map<std::int32_t, std::shared_ptr<const ClassLayout>> layouts_;
  std::vector<std::shared_ptr<const std::string>> strings_;
  std::vector<std::string> libraries_;
  // In the order the references were met, so the first bad one in the stream is the one reported.
  std::vector<Fixup> fixups_;
};

}  // namespace

std::string Error::describe() const { return fmt::format("at byte {}: {}", offset, message); }

Result<Document> read(std::span<const std::uint8_t> bytes, const ReadOptions& options) {
  // Memory is bounded by the input, so running out of it means the machine itself is short.
  auto result = [&]() -> Result<Document> {
    // An exception such as a failed allocation becomes an ordinary error with offset 0, so callers
    // have one way of failing to handle.
    try {
      Parser parser(bytes, options);
      auto doc = parser.run();
      // Replaced bytes don't fail the read: the caller still gets the document, and the log gives
      // the count.
      if (doc && parser.invalidUtf8() > 0)
        log::get("serialization")
            ->warn("{}: {} byte sequence(s) that are not UTF-8 in its strings, the first at byte {}; read as U+FFFD",
                   options.source, parser.invalidUtf8(), parser.firstInvalidUtf8());
      return doc;
    } catch (const std::exception& e) {
      return Error{0, fmt::format("out of resources while reading: {}", e.what())};
    }
  }();
  // Logged at debug level only, since the error itself goes back to the caller.
  if (!result) log::get("serialization")->debug("read failed {}", result.error().describe());
  return result;
}

}  // namespace zk::nrbf
