#include "geometry/ChangingBoxIndex.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <random>
#include <vector>

namespace {

using geometry::BoxIndex;
using geometry::ChangingBoxIndex;

constexpr double kSheet = 1000;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kFar = std::numeric_limits<double>::infinity();

/// Boxes of the shapes a sheet has: mostly small, some long and thin, now and then one that is empty, reaches far
/// or is not made of proper numbers.
class Boxes {
public:
    explicit Boxes(unsigned seed) : _random{seed} {}

    int Between(int low, int high) { return std::uniform_int_distribution{low, high}(_random); }
    bool OneIn(int count) { return Between(1, count) == 1; }
    double Coordinate() { return std::uniform_real_distribution{0.0, kSheet}(_random); }

    ZemMathBox2D Any()
    {
        const ZemMathPoint2D corner{Coordinate(), Coordinate()};
        switch (Between(0, 40)) {
        case 0: return {};
        case 1: return {corner, {kNaN, corner.y}};
        case 2: return {{corner.x, -kFar}, {corner.x, kFar}};
        case 3: return {corner, corner}; // A point, which the next box of the same corner touches.
        case 4: return {{0, corner.y}, {kSheet, corner.y + 1}};
        }
        return {corner, {corner.x + Between(0, 40), corner.y + Between(0, 40)}};
    }

private:
    std::mt19937 _random;
};

/// The identifiers, from 1, of those of a plain list that overlap `box`, in rising order.
std::vector<int> Scanned(const std::vector<ZemMathBox2D>& boxes, const ZemMathBox2D& box)
{
    std::vector<int> found;
    for (std::size_t at = 0; at < boxes.size(); ++at)
        if (!boxes[at].IsEmpty() && boxes[at].Overlaps(box)) found.push_back(static_cast<int>(at) + 1);
    return found;
}

std::vector<int> Searched(ChangingBoxIndex& index, const ZemMathBox2D& box)
{
    std::vector<int> found;
    index.CollectOverlapping(box, found);
    std::ranges::sort(found);
    return found;
}

// Long runs of sets and removals, a few or thousands between two searches, so that layers come, merge over many
// searches while newer ones come too, and are merged whole once most of their boxes are gone: each search finds,
// each once, what a plain scan of the current boxes finds.
TEST(ChangingBoxIndex, FindsWhatAScanFinds)
{
    for (const unsigned seed : {1U, 2U, 3U}) {
        Boxes boxes{seed};
        ChangingBoxIndex index;
        std::vector<ZemMathBox2D> plain(4000);
        const auto set = [&](int id, const ZemMathBox2D& box) {
            index.Set(id, box);
            plain[static_cast<std::size_t>(id) - 1] = box;
        };
        for (int search = 0; search < 3000; ++search) {
            const int phase = search / 500;
            const int count = boxes.OneIn(200) ? boxes.Between(500, 3000) : boxes.Between(0, 12);
            for (int change = 0; change < count; ++change) {
                // Some phases use only part of the identifiers, or mostly remove, so that most layered boxes go.
                const int id = boxes.Between(1, phase % 2 == 0 ? 4000 : 300);
                if (phase == 4 || boxes.OneIn(10))
                    index.Remove(id), plain[static_cast<std::size_t>(id) - 1] = {};
                else
                    set(id, boxes.Any());
            }
            const ZemMathBox2D area = boxes.Any();
            ASSERT_EQ(Searched(index, area), Scanned(plain, area)) << "seed " << seed << ", search " << search;
        }
    }
}

// An index sorted a slice at a time, however small, and searched before it is sorted and after, finds what a scan
// finds, and what one sorted at once finds: with boxes anywhere, in rows that share their sides, all alike, and in
// falling order.
TEST(ChangingBoxIndex, IndexSortedInSlicesFindsWhatOneSortedAtOnceFinds)
{
    Boxes boxes{7};
    const auto inRows = [](int id) {
        const ZemMathPoint2D corner{id % 30 * 20.0, id / 30 * 20.0};
        return ZemMathBox2D{corner, {corner.x + 12, corner.y + 8}};
    };
    const std::vector<std::function<ZemMathBox2D(int)>> arrangements{
        [&](int) { return boxes.Any(); },
        inRows,
        [](int) {
            return ZemMathBox2D{{5, 5}, {9, 9}};
        },
        [&](int id) { return inRows(1000 - id); },
    };
    for (const auto& boxAt : arrangements) {
        BoxIndex slices;
        BoxIndex atOnce;
        std::vector<ZemMathBox2D> plain;
        for (int id = 1; id <= 700; ++id) {
            plain.push_back(boxAt(id));
            slices.Add(id, plain.back());
            atOnce.Add(id, plain.back());
        }
        atOnce.SortNow();
        int calls = 0;
        for (bool isSorted = false; !isSorted; ++calls) {
            isSorted = slices.SortSome(static_cast<std::size_t>(boxes.Between(1, 40)));
            if (calls % 7 == 0) {
                const ZemMathBox2D area = boxes.Any();
                ASSERT_EQ(slices.Overlapping(area), Scanned(plain, area));
            }
        }
        EXPECT_GT(calls, 20);
        for (int search = 0; search < 200; ++search) {
            const ZemMathBox2D area = search % 2 == 0 ? boxes.Any() : inRows(search).Grown(search % 3);
            ASSERT_EQ(slices.Overlapping(area), Scanned(plain, area));
            ASSERT_EQ(atOnce.Overlapping(area), Scanned(plain, area));
        }
    }
}

} // namespace
