#pragma once
// Heap allocations made through operator new since the program started (the operator is replaced in
// allocation_counter.cpp, a unit of its own so the compiler never pairs an inlined new with free()).
#include <cstdint>

int64_t allocationCount();
