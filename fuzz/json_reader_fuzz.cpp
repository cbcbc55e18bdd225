// Feeds arbitrary bytes to the reader of outside JSON. It must answer a tree or a refusal, never crash, hang
// or run out of stack; a tree it answers must write out (bytes that are not UTF-8 written as U+FFFD) and read
// back to the same tree, within the same limits.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/core/json_reader.h"
#include "engine/core/log.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  zk::log::setLevel(spdlog::level::off);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  auto doc = zk::json::parse(text, "fuzz");
  auto ordered = zk::json::tryParseOrdered(text, "fuzz");
  if (bool(doc) != bool(ordered)) std::abort();
  if (!doc) {
    if (ordered.error.reason.empty() || ordered.error.offset > size) std::abort();
    return 0;
  }
  const std::string written = zk::json::dump(*doc);
  auto again = zk::json::parse(written, "fuzz round trip");
  if (!again || *again != *doc) std::abort();
  if (zk::json::dump(*ordered, 2).empty()) std::abort();
  return 0;
}
