#pragma once
// Allocations through the global operator new since the program started, for benchmarks that
// check a steady step allocates nothing. The program links bench_allocations.cpp, which
// replaces operator new and delete with counting forms over malloc and free.

#include <cstddef>

namespace bench {

size_t AllocationCount();

} // namespace bench
