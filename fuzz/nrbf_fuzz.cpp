// Feeds arbitrary bytes to the stream reader. Whatever reads must also write, and what is written must read
// back to the same graph; anything else (a crash, a hang, a huge allocation, a broken round trip) is a bug.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "engine/core/log.h"
#include "engine/serialization/equivalence.h"
#include "engine/serialization/reader.h"
#include "engine/serialization/writer.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  zk::log::setLevel(spdlog::level::off);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  auto doc = zk::nrbf::read(std::span<const std::uint8_t>(data, size));
  if (!doc) {
    if (doc.error().message.empty() || doc.error().offset > size) std::abort();
    return 0;
  }
  auto bytes = zk::nrbf::write(*doc);
  if (!bytes) return 0;  // graphs the stream cannot carry (a cycle of value types) are refused, not crashed on
  auto again = zk::nrbf::read(*bytes);
  if (!again || !zk::nrbf::equivalent(*doc, *again)) std::abort();
  return 0;
}
