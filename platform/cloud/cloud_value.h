#pragma once
// Values as the cloud key-value store hands them back: a list entry or a map value may be of any kind the
// store can hold, whatever the game wrote, so readers check the kind before using it.
#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace zk::platform {

// monostate: a kind the game never writes (a nested list, a null).
using CloudValue = std::variant<std::monostate, bool, std::int64_t, double, std::string>;
using CloudList = std::vector<CloudValue>;
// Entries in the order the store keeps them.
using CloudMap = std::vector<std::pair<std::string, CloudValue>>;

}  // namespace zk::platform
