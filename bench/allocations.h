// Every allocation of the benchmark binary is counted, so a benchmark can report what its steady loop allocates:
//   const uint64_t before = bench::AllocationCount();  ...loop...  counters["allocations"] = ...
#pragma once

#include <cstdint>

namespace bench {

uint64_t AllocationCount();

}  // namespace bench
