// Counts heap allocations made by the benchmark program (operator new is replaced in it).
#pragma once

#include <cstdint>

namespace astro::bench {
std::uint64_t allocationCount();
}
