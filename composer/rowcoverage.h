#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

namespace furloom {

// The columns of one canvas row that already hold their final colour, for composing from
// the topmost item down: each pixel is written once, by the highest item that draws it.
class RowCoverage {
public:
    void reset(int begin, int end) {
        covered.clear();
        low = begin;
        high = end;
    }

    [[nodiscard]] bool isFull() const {
        return covered.size() == 1 && covered[0].begin <= low && covered[0].end >= high;
    }

    // Calls write(a, b) for every part [a, b) of [begin, end) that is not covered yet, then
    // covers [begin, end).
    template <typename Write> void claim(int begin, int end, Write&& write) {
        std::size_t first = 0;
        while (first < covered.size() && covered[first].end < begin)
            ++first;
        std::size_t last = first; // [first, last) touch or overlap [begin, end)
        int cursor = begin;
        for (; last < covered.size() && covered[last].begin <= end; ++last) {
            if (covered[last].begin > cursor)
                write(cursor, covered[last].begin);
            cursor = std::max(cursor, covered[last].end);
        }
        if (cursor < end)
            write(cursor, end);
        if (first == last) {
            covered.insert(covered.begin() + std::ptrdiff_t(first), {begin, end});
            return;
        }
        covered[first] = {std::min(begin, covered[first].begin),
                          std::max(end, covered[last - 1].end)};
        covered.erase(covered.begin() + std::ptrdiff_t(first) + 1,
                      covered.begin() + std::ptrdiff_t(last));
    }

    // Calls write(a, b) for every part of the row that nothing covers.
    template <typename Write> void forEachGap(Write&& write) const {
        int cursor = low;
        for (const Interval& part : covered) {
            if (part.begin > cursor)
                write(cursor, part.begin);
            cursor = std::max(cursor, part.end);
        }
        if (cursor < high)
            write(cursor, high);
    }

private:
    struct Interval {
        int begin;
        int end;
    };
    std::vector<Interval> covered; // sorted, neither overlapping nor touching
    int low = 0;
    int high = 0;
};

} // namespace furloom
