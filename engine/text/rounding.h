#pragma once
// The runtime's rounding and float-to-integer conversions.
//   roundHalfEven(2.5) == 2, roundHalfEven(3.5) == 4, roundHalfEven(-2.5) == -2
//   truncToInt64(22.5f) == 22, truncToInt64(-1.9) == -1
// Conversions of values beyond the target range saturate at its limits and NaN becomes 0, as ARM
// hardware converts (C++ leaves it undefined, the runtime unspecified).
#include <cstdint>

namespace zk::text {

double roundHalfEven(double value);
float roundHalfEven(float value);

int32_t roundToInt32(double value);  // nearest, halves to even
int64_t roundToInt64(double value);  // nearest, halves to even
int32_t truncToInt32(double value);  // toward zero
int64_t truncToInt64(double value);  // toward zero

}  // namespace zk::text
