#pragma once
// Counts every allocation of the program through a replaced global operator new.

#include <cstddef>

namespace zbench {

/// Allocations made by operator new since the program started.
std::size_t allocationCount();

} // namespace zbench
