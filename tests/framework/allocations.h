// Counts the heap allocations a piece of code makes (the test binary replaces the global operator new).
#pragma once

#include <functional>

namespace framework::testing {

int CountAllocations(const std::function<void()>& run);

}  // namespace framework::testing
