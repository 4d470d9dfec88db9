#pragma once

#include "recipe.h"

#include <cstdint>

namespace furloom::render {

// Our own generator, so that a seed gives the same designs with every compiler and library:
// the standard distributions may differ between implementations.
class SplitMix64 {
public:
    explicit SplitMix64(std::uint64_t seed) : state(seed) {}

    std::uint64_t next();
    // Uniform in [0, bound), bound > 0; rejects the few values that would favour low results.
    std::uint64_t below(std::uint64_t bound);

private:
    std::uint64_t state;
};

// A design with every selector's code drawn from its own choice list, in screen order, one
// draw per selector. origin names the draws in load errors.
[[nodiscard]] Recipe randomRecipe(const catalog::BreedPage& page, SplitMix64& generator,
                                  const QString& origin);

} // namespace furloom::render
