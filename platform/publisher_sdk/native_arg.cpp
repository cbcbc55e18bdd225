/*
 * Copies call arguments into a form that owns its text, and renders such copies as readable call
 * descriptions.
 */
#include "platform/publisher_sdk/native_arg.h"

#include <nlohmann/json.hpp>

#include "engine/core/json_reader.h"

namespace zk::platform {

OwnedNativeArg own(const NativeArg& arg) {
  return std::visit(
      [](const auto& v) -> OwnedNativeArg {
        using T = std::decay_t<decltype(v)>;
        // Only the view needs converting, since its text may be gone after the call; the other
        // alternatives are already values.
        if constexpr (std::is_same_v<T, std::string_view>)
          return std::string(v);
        else
          return v;
      },
      arg);
}

std::string describe(const OwnedNativeArg& arg) {
  return std::visit(
      [](const auto& v) -> std::string {
        using T = std::decay_t<decltype(v)>;
        // Null and booleans need their own branches: to_string has no form for null and would
        // print true as 1. The last branch is the 64-bit integer, whose L tells 5L from a 32-bit
        // 5.
        if constexpr (std::is_same_v<T, std::monostate>)
          return "null";
        else if constexpr (std::is_same_v<T, std::string>)
          return json::dump(nlohmann::json(v));
        else if constexpr (std::is_same_v<T, bool>)
          return v ? "true" : "false";
        else if constexpr (std::is_same_v<T, int32_t>)
          return std::to_string(v);
        else
          return std::to_string(v) + "L";
      },
      arg);
}

std::string describeCall(std::string_view method, std::span<const OwnedNativeArg> args) {
  std::string out(method);
  out += '(';
  for (size_t i = 0; i < args.size(); i++) {
    if (i) out += ", ";
    out += describe(args[i]);
  }
  out += ')';
  return out;
}

}  // namespace zk::platform
