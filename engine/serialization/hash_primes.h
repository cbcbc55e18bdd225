#pragma once
// Bucket counts of the .NET Framework 4.x hash collections (Dictionary, HashSet): the serialised HashSize and
// Capacity members are these numbers.
#include <cstdint>

namespace zk::nrbf {

// Smallest prime of the runtime's table (or, past it, the next suitable prime) that is at least `min`.
std::int32_t hashPrime(std::int32_t min);
// Bucket count after growing from `oldSize` entries: the prime for twice the size.
std::int32_t expandedHashPrime(std::int32_t oldSize);

}  // namespace zk::nrbf
