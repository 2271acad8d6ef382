/*
 * Draws from the installed source, or from a default-seeded generator when there is none.
 */
#include "engine/base/Random.h"

#include <random>

namespace ze::random {

namespace {
std::function<int()> installed;
std::minstd_rand& generator() {
    static std::minstd_rand g; // default seed: unseeded, repeatable
    return g;
}
} // namespace

int next() {
    // The mask clears the sign bit: a source returning -1 yields 2147483647.
    if (installed)
        return installed() & 0x7fffffff;
    return static_cast<int>(generator()() & 0x7fffffff);
}

void install(std::function<int()> source) {
    installed = std::move(source);
}

} // namespace ze::random
