#pragma once
// The engine's pseudo-random source of non-negative integers.

#include <cstdint>
#include <functional>

namespace ze {

namespace random {
/// A non-negative pseudo-random integer (0 .. 2^31-1). The default source is
/// not seeded: every process starts from the same state, like the C library's.
int next();

/// Replaces the source; an empty function restores the default. Tests install
/// a scripted source to pin random choices.
void install(std::function<int()> source);
} // namespace random

} // namespace ze
