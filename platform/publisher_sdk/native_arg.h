#pragma once
// Arguments of a call into the native SDK: null, text, boolean, 32-bit and 64-bit integers, as the
// native bridge boxes them. Texts are views and must outlive the call.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace zk::platform {

using NativeArg = std::variant<std::monostate, std::string_view, bool, int32_t, int64_t>;
// An argument kept after the call returned.
using OwnedNativeArg = std::variant<std::monostate, std::string, bool, int32_t, int64_t>;

inline NativeArg nativeText(std::string_view text) { return NativeArg(std::in_place_type<std::string_view>, text); }

OwnedNativeArg own(const NativeArg& arg);
// null, "text" (JSON-quoted), true, 5, 5L.
std::string describe(const OwnedNativeArg& arg);
// method(arg, arg, ...)
std::string describeCall(std::string_view method, std::span<const OwnedNativeArg> args);

}  // namespace zk::platform
