/*
 * Computes hash table sizes: hashPrime() scans a fixed ascending table and past its end tests odd
 * numbers by trial division, and expandedHashPrime() doubles a size and rounds it up through
 * hashPrime().
 */
#include "engine/serialization/hash_primes.h"

#include <array>

namespace zk::nrbf {
namespace {

constexpr std::array<std::int32_t, 72> kPrimes = {
    3,      7,       11,      17,      23,      29,      37,      47,      59,      71,      89,      107,
    131,    163,     197,     239,     293,     353,     431,     521,     631,     761,     919,     1103,
    1327,   1597,    1931,    2333,    2801,    3371,    4049,    4861,    5839,    7013,    8419,    10103,
    12143,  14591,   17519,   21023,   25229,   30293,   36353,   43627,   52361,   62851,   75431,   90523,
    108631, 130363,  156437,  187751,  225307,  270371,  324449,  389357,  467237,  560689,  672827,  807403,
    968897, 1162687, 1395263, 1674319, 2009191, 2411033, 2893249, 3471899, 4166287, 4999559, 5999471, 7199369};

constexpr std::int32_t kMaxPrimeArrayLength = 0x7FEFFFFD;
constexpr std::int32_t kHashPrime = 101;

bool isPrime(std::int32_t candidate) {
  if ((candidate & 1) == 0) return candidate == 2;
  // The 64-bit divisor keeps the square from overflowing near the top of the range, as 46341 *
  // 46341 exceeds 2^31-1.
  for (std::int64_t divisor = 3; divisor * divisor <= candidate; divisor += 2) {
    if (candidate % divisor == 0) return false;
  }
  return true;
}

}  // namespace

std::int32_t hashPrime(std::int32_t min) {
  if (min < 0) min = 0;
  // Ascending order makes the first hit the smallest: a min of 4 gives 7, and 0 gives 3.
  for (auto p : kPrimes) {
    if (p >= min) return p;
  }
  for (std::int64_t i = min | 1; i < 0x7FFFFFFF; i += 2) {
    auto c = static_cast<std::int32_t>(i);
    if (isPrime(c) && (c - 1) % kHashPrime != 0) return c;
  }
  return min;
}

std::int32_t expandedHashPrime(std::int32_t oldSize) {
  std::int64_t newSize = std::int64_t{2} * oldSize;
  // Doubled in 64 bits so it can't overflow: 3 becomes 6 and then 7. A size below the cap whose
  // double passes it gets the cap itself.
  if (newSize > kMaxPrimeArrayLength && kMaxPrimeArrayLength > oldSize) return kMaxPrimeArrayLength;
  return hashPrime(static_cast<std::int32_t>(newSize));
}

}  // namespace zk::nrbf
