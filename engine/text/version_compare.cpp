#include "engine/text/version_compare.h"

namespace zk::text {

// Byte order of UTF-8 is code point order, which for version texts (digits, dots, letters) is the order
// a reader expects.
int compareVersionText(std::string_view a, std::string_view b) {
  const int c = a.compare(b);
  return c < 0 ? -1 : c > 0 ? 1 : 0;
}

}  // namespace zk::text
