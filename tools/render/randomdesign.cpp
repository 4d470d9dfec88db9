/*
 * Makes random designs that repeat exactly for a seed: the generator yields 64-bit values, below
 * maps them into a range without bias, and randomRecipe takes one draw per selector in screen
 * order.
 */
#include "randomdesign.h"

#include "ansitext.h"

namespace furloom::render {

std::uint64_t SplitMix64::next() {
    // The state steps by a fixed odd constant; the mixing below spreads it.
    state += 0x9e3779b97f4a7c15u;
    std::uint64_t z = state;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9u;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebu;
    return z ^ (z >> 31);
}

std::uint64_t SplitMix64::below(std::uint64_t bound) {
    // 2^64 mod bound: the values under it would make the low results more likely.
    const std::uint64_t threshold = (0 - bound) % bound;
    for (;;) {
        const std::uint64_t value = next();
        if (value >= threshold)
            return value % bound;
    }
}

Recipe randomRecipe(const catalog::BreedPage& page, SplitMix64& generator, const QString& origin) {
    Recipe recipe(page);
    for (std::size_t i = 0; i < page.selectors.size(); ++i) {
        const auto codes = catalog::codes(page.selectors[i].choices);
        // Draws follow one after another from the same generator, so a second design from it
        // differs from the first.
        recipe.parts[i] = {fromLatin1(codes[generator.below(codes.size())]), origin};
    }
    return recipe;
}

} // namespace furloom::render
