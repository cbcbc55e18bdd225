#pragma once
// One argument of a composite format: a number, a flag or a text (a view: the text must outlive the call).
#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

namespace zk::text {

template <class T>
concept FormatInteger =
    std::integral<T> && !std::same_as<T, bool> && !std::same_as<T, char> && !std::same_as<T, char8_t> &&
    !std::same_as<T, char16_t> && !std::same_as<T, char32_t> && !std::same_as<T, wchar_t>;

class FormatArg {
 public:
  enum class Kind : std::uint8_t { kInt32, kInt64, kFloat, kDouble, kBool, kString };

  // Integers that fit 32 bits format as int32, wider ones as int64 (an unsigned 64-bit value above the
  // int64 range wraps).
  template <FormatInteger T>
  FormatArg(T v) {  // NOLINT: implicit by design
    if constexpr (sizeof(T) < 4 || (sizeof(T) == 4 && std::is_signed_v<T>)) {
      kind_ = Kind::kInt32;
      i32_ = static_cast<int32_t>(v);
    } else {
      kind_ = Kind::kInt64;
      i64_ = static_cast<int64_t>(v);
    }
  }
  FormatArg(float v) : kind_(Kind::kFloat), f32_(v) {}                                  // NOLINT
  FormatArg(double v) : kind_(Kind::kDouble), f64_(v) {}                                // NOLINT
  FormatArg(bool v) : kind_(Kind::kBool), b_(v) {}                                      // NOLINT
  FormatArg(std::string_view v) : kind_(Kind::kString), s_(v) {}                        // NOLINT
  FormatArg(const std::string& v) : kind_(Kind::kString), s_(v) {}                      // NOLINT
  FormatArg(const char* v) : kind_(Kind::kString), s_(v ? std::string_view(v) : "") {}  // NOLINT: null is ""

  Kind kind() const { return kind_; }
  int32_t asInt32() const { return i32_; }
  int64_t asInt64() const { return i64_; }
  float asFloat() const { return f32_; }
  double asDouble() const { return f64_; }
  bool asBool() const { return b_; }
  std::string_view asString() const { return s_; }

 private:
  Kind kind_;
  union {
    int32_t i32_;
    int64_t i64_;
    float f32_;
    double f64_;
    bool b_;
    std::string_view s_;
  };
};

}  // namespace zk::text
