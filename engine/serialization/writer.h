#pragma once
// Writes a Document the way the .NET Framework 4.x binary formatter lays out the same graph, byte for byte:
// one first-in first-out queue of objects after the root, strings in place where first met, a class's first
// record with its member names and types and later instances pointing to it, library records just before the
// record that first needs them, null runs in arrays, and the formatter's id counter.
#include <cstdint>
#include <vector>

#include "engine/serialization/document.h"
#include "engine/serialization/result.h"

namespace zk::nrbf {

// Fails (with the output offset reached) on graphs the stream cannot carry: a value that does not fit its
// declared primitive member type, array lengths that do not match the elements, a dangling node id, value-type
// objects nested deeper than 200 (a cycle of them, say).
Result<std::vector<std::uint8_t>> write(const Document& doc);

}  // namespace zk::nrbf
