#pragma once
// Whether two documents hold the same graph seen from their roots: same classes, members, types and values,
// and the same sharing of objects (an object met twice in one is one object met twice in the other). Value-type
// objects have no identity and compare by content. Nodes unreachable from the root are ignored.
#include <string>

#include "engine/serialization/document.h"

namespace zk::nrbf {

// On a difference, `why` (if given) receives a short description of the first one found.
bool equivalent(const Document& a, const Document& b, std::string* why = nullptr);

}  // namespace zk::nrbf
