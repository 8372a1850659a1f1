#pragma once

#include <cstdint>

namespace zelpa {

// The program-wide generator of non-negative 31-bit integers that the history shuffle and the
// material key draw from. Single-threaded, like the programs.

// It is seeded from the system clock once per program, before its first draw.

// Reseeds with a given value (tests).
void SeedRandom(std::uint64_t seed);

// The next draw, 0 to 2^31 - 1.
std::int32_t NextRandom();
// A draw below n: the next draw mod n when n is greater than 0, and 0 otherwise.
std::int32_t RandomBelow(std::int32_t n);

}  // namespace zelpa
