#pragma once
// Counts every global operator new of the benchmark process.

#include <cstddef>

namespace zbench::dressup {
/// Allocations made so far by operator new (any thread).
std::size_t allocationCount();
} // namespace zbench::dressup
