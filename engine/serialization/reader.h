#pragma once
// Reads a whole serialisation stream into a Document. Hostile input is expected: every length is checked
// against the bytes left before anything is allocated, memory is bounded by the input size, references are
// resolved after the last record without recursion, and every failure is an Error naming the byte offset.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "engine/serialization/document.h"
#include "engine/serialization/result.h"

namespace zk::nrbf {

struct ReadOptions {
  // Deepest nesting of records written in place (a struct inside a struct inside an array ...).
  int maxDepth = 100;
  // Memory the document may take; 0 means 4 MiB plus 64 bytes per input byte.
  std::size_t maxMemory = 0;
  // Names the input in the one warning about strings that are not UTF-8 (a file name, say).
  std::string_view source = "the data";
};

// Accepts any library names and id numbering, strings written more than once, forward references, null runs
// anywhere a value may stand, and bytes after the message end (ignored). Method call and return records are
// refused. Bytes that are not UTF-8 in a string are read as U+FFFD, with one warning per input.
Result<Document> read(std::span<const std::uint8_t> bytes, const ReadOptions& options = {});

}  // namespace zk::nrbf
