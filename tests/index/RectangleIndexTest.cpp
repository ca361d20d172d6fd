#include "ZemOrvAutomaticRouting/RectangleIndex.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <vector>

namespace {

using routing::Rectangle;
using routing::RectangleIndex;

constexpr double kInfinity = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kSheet = 1000;

/// Rectangles and areas of the shapes a sheet has, with now and then one that is empty, turned inside out or not
/// made of proper numbers.
class Shapes {
public:
    /// Without `reachesFar`, no rectangle of the list reaches to infinity, which would leave the index without slabs.
    Shapes(unsigned seed, bool reachesFar) : _random{seed}, _reachesFar{reachesFar} {}

    /// The `number`-th box of a sheet whose symbols are placed row by row, so that numbers near each other lie near
    /// each other, as on most sheets.
    static Rectangle InRows(int number)
    {
        const routing::Point corner{number % 50 * 20.0, number / 50 * 20.0};
        return {corner, corner + routing::Vector{12, 8}};
    }

    int Between(int low, int high) { return std::uniform_int_distribution{low, high}(_random); }
    std::mt19937& Random() { return _random; }
    bool OneIn(int count) { return Between(1, count) == 1; }
    double Coordinate() { return std::uniform_real_distribution{-50.0, kSheet + 50}(_random); }

    Rectangle Any(bool isArea = false)
    {
        const int shape = Between(0, 12);
        if ((shape == 2 || shape == 3) && !_reachesFar && !isArea) return Around({Coordinate(), Coordinate()}, 5);
        switch (shape) {
        case 0: return {};
        case 1: return {{Coordinate(), Coordinate()}, {kNaN, Coordinate()}};
        case 2: return {{Coordinate(), -kInfinity}, {Coordinate(), kInfinity}};
        case 3: return {{-kInfinity, -kInfinity}, {kInfinity, kInfinity}};
        case 4: {
            // Inside out along one axis: empty, though its comparisons with a wide area hold.
            const double x = Coordinate();
            return {{x + 10, Coordinate()}, {x, kSheet + 100}};
        }
        case 5: return {{-60, Coordinate() - 60}, {kSheet + 60, Coordinate()}}; // Across the whole sheet.
        }
        switch (Between(0, 3)) {
        case 0: return Around({Coordinate(), Coordinate()}, 0); // A point.
        case 1: {
            // A segment of a long route, along either axis.
            const double at = Coordinate();
            const double from = Coordinate();
            const double to = Coordinate();
            return OneIn(2) ? Rectangle::Around({from, at}, {to, at}) : Rectangle::Around({at, from}, {at, to});
        }
        default: return Around({Coordinate(), Coordinate()}, Between(0, 30));
        }
    }

    /// Mostly near a rectangle of the list, so that searches find some.
    Rectangle Area(const RectangleIndex& index)
    {
        if (OneIn(8) || index.Size() == 0) return Any(true);
        const Rectangle& near = index[Between(1, index.Size())];
        if (near.IsEmpty() || !std::isfinite(near.low.x + near.low.y)) return Any(true);
        return Around(near.low, Between(0, 3) * 2.5);
    }

private:
    static Rectangle Around(const routing::Point& point, double margin)
    {
        return Rectangle{point, point}.Grown(margin);
    }

    std::mt19937 _random;
    bool _reachesFar;
};

std::vector<int> Found(const RectangleIndex& index, const Rectangle& area)
{
    std::vector<int> numbers;
    for (const int number : index.Overlapping(area)) numbers.push_back(number);
    return numbers;
}

/// The numbers of those of a plain list that overlap `area`, in rising order.
std::vector<int> Scanned(const std::vector<Rectangle>& rectangles, const Rectangle& area)
{
    std::vector<int> numbers;
    for (std::size_t at = 0; at < rectangles.size(); ++at)
        if (!rectangles[at].IsEmpty() && rectangles[at].Overlaps(area)) numbers.push_back(static_cast<int>(at) + 1);
    return numbers;
}

/// An index and a plain list of the same rectangles, changed together.
struct Lists {
    RectangleIndex index;
    std::vector<Rectangle> plain;

    void Append(const Rectangle& rectangle)
    {
        index.Append(rectangle);
        plain.push_back(rectangle);
    }
    void Set(int number, const Rectangle& rectangle)
    {
        index.Set(number, rectangle);
        plain[static_cast<std::size_t>(number) - 1] = rectangle;
    }
    void Assign(int number, const std::vector<Rectangle>& rectangles)
    {
        index.Assign(number, rectangles);
        std::ranges::copy(rectangles, plain.begin() + number - 1);
    }
    void Insert(int number, const std::vector<Rectangle>& rectangles)
    {
        index.Insert(number, rectangles);
        plain.insert(plain.begin() + number - 1, rectangles.begin(), rectangles.end());
    }
    /// `numbers` in rising order.
    void Erase(const std::vector<int>& numbers)
    {
        index.Erase(numbers);
        for (auto number = numbers.rbegin(); number != numbers.rend(); ++number)
            plain.erase(plain.begin() + *number - 1);
    }
};

// Lists too short to index, and longer ones that grow beyond the room of their index and change after it is built,
// searched in areas of every shape: each search finds what a plain scan of the list finds, in its order. Rectangles
// come and go anywhere in the list, one or many at once, within the room of the index and beyond it, and all the empty
// ones go at once now and then. The longest lists are cut into more slabs than the others, one of them into the most.
TEST(RectangleIndex, FindsWhatAScanFindsInTheSameOrder)
{
    struct List {
        int size;
        bool reachesFar;
        bool inRows = false;
    };
    for (const auto& [size, reachesFar, inRows] :
         {List{0, false}, List{1, false}, List{40, true}, List{63, false}, List{64, false}, List{65, true},
          List{71, false}, List{500, false}, List{500, true}, List{2000, false}, List{3000, false, true},
          List{6000, false}, List{6000, false, true}, List{8800, false}, List{20000, false, true}, List{20000, true},
          List{140000, false, true}}) {
        SCOPED_TRACE(size);
        Shapes shapes{static_cast<unsigned>(size) + 17, reachesFar};
        Lists lists;
        RectangleIndex& index = lists.index;
        index.Reserve(size);
        // Half of some lists come after the index is built, most of them beyond its room.
        const int indexedAt = inRows || shapes.OneIn(2) ? size / 2 : size;
        for (int number = 1; number <= size; ++number) {
            lists.Append(inRows && !shapes.OneIn(20) ? Shapes::InRows(number) : shapes.Any());
            if (number == indexedAt && (inRows || !shapes.OneIn(4))) index.Build();
        }

        for (int step = 0; step < 600; ++step) {
            // Building now and then, so that the newcomers beyond the room are searched for a while.
            const int action = shapes.Between(0, 49);
            if (action < 4) {
                lists.Append(inRows ? Shapes::InRows(index.Size() + 1) : shapes.Any());
            } else if (action == 4) {
                index.Build();
            } else if (action < 13) {
                if (index.Size() > 0) lists.Set(shapes.Between(1, index.Size()), shapes.Any());
            } else if (action < 16) {
                // Most near the end of the list, where the room of the index ends. Some come several at once,
                // as many as a word holds at most, and some of those are empty.
                const int number = shapes.OneIn(2) ? shapes.Between(std::max(1, index.Size() - 80), index.Size() + 1)
                                                   : shapes.Between(1, index.Size() + 1);
                std::vector<Rectangle> newcomers(shapes.OneIn(3) ? shapes.Between(2, 63) : 1);
                for (std::size_t offset = 0; offset < newcomers.size(); ++offset)
                    if (offset == 0 || !shapes.OneIn(2))
                        newcomers[offset] = inRows ? Shapes::InRows(number + static_cast<int>(offset)) : shapes.Any();
                lists.Insert(number, newcomers);
            } else if (action < 19) {
                // Most one at a time, half of those near the end, and some by the score from anywhere at once.
                if (index.Size() == 0) continue;
                std::vector<int> numbers{shapes.OneIn(2) ? shapes.Between(std::max(1, index.Size() - 80), index.Size())
                                                         : shapes.Between(1, index.Size())};
                if (shapes.OneIn(3)) {
                    numbers.clear();
                    for (int number = 1; number <= index.Size(); ++number)
                        if (shapes.OneIn(std::max(2, index.Size() / 20))) numbers.push_back(number);
                } else if (shapes.OneIn(3)) {
                    // All the empty ones, scattered over the list, as the slots of the shared obstacles go.
                    numbers.clear();
                    for (int number = 1; number <= index.Size(); ++number)
                        if (lists.plain[static_cast<std::size_t>(number) - 1].IsEmpty()) numbers.push_back(number);
                }
                lists.Erase(numbers);
            } else if (action >= 46) {
                // A run of them changed at once, as routes that take new places in a window: mostly the same
                // rectangles in another order, some of them now empty, and some runs reach beyond the room.
                if (index.Size() == 0) continue;
                const int number = shapes.Between(1, index.Size());
                const int count = shapes.Between(1, std::min(index.Size() - number + 1, shapes.OneIn(2) ? 300 : 40));
                std::vector<Rectangle> rectangles(lists.plain.begin() + (number - 1),
                                                  lists.plain.begin() + (number - 1 + count));
                std::ranges::shuffle(rectangles, shapes.Random());
                for (Rectangle& rectangle : rectangles)
                    if (shapes.OneIn(8)) rectangle = shapes.OneIn(2) ? Rectangle{} : shapes.Any();
                lists.Assign(number, rectangles);
            } else if (action < 23) {
                // A search that is copied halfway goes on from where it was.
                const Rectangle area = shapes.Area(index);
                const std::vector<int> expected = Scanned(lists.plain, area);
                RectangleIndex::Search found = index.Overlapping(area);
                std::vector<int> numbers;
                for (std::size_t count = 0; count < expected.size() / 2; ++count, ++found) numbers.push_back(*found);
                for (const int number : RectangleIndex::Search{found}) numbers.push_back(number);
                ASSERT_EQ(numbers, expected) << "step " << step;
            } else {
                const Rectangle area = shapes.Area(index);
                ASSERT_EQ(Found(index, area), Scanned(lists.plain, area)) << "step " << step;
            }
        }
    }
}

// A list that grows far beyond the room of its index, mostly a newcomer at a time with some of them changed as they
// come, and in some lists with rectangles put among the others, taken out or given anew, mostly near the end, where
// the index that takes over has built its last words: no rectangle is left beyond the room, since that index is ready
// by then, and each search finds what a scan finds.
TEST(RectangleIndex, GrowsWithItsRectangles)
{
    for (const auto& [inRows, isMixed] : {std::pair{true, false}, {false, false}, {true, true}, {false, true}}) {
        SCOPED_TRACE(isMixed);
        Shapes shapes{(inRows ? 5u : 6u) + (isMixed ? 2u : 0u), false};
        Lists lists;
        RectangleIndex& index = lists.index;
        for (int number = 1; number <= 200; ++number) lists.Append(Shapes::InRows(number));
        index.Build();
        const auto nearTheEnd = [&](int reach) {
            return shapes.OneIn(3) ? shapes.Between(1, index.Size())
                                   : shapes.Between(std::max(1, index.Size() - reach), index.Size());
        };
        for (int step = 0; step < 30000; ++step) {
            const int action = shapes.Between(0, 99);
            if (action < 70) {
                lists.Append(inRows && !shapes.OneIn(10) ? Shapes::InRows(index.Size() + 1) : shapes.Any());
            } else if (action < 80) {
                lists.Set(nearTheEnd(200), shapes.OneIn(4) ? Rectangle{} : shapes.Any());
            } else if (action < 83 && isMixed) {
                std::vector<Rectangle> rectangles(static_cast<std::size_t>(shapes.Between(1, 63)));
                for (Rectangle& rectangle : rectangles)
                    if (!shapes.OneIn(3)) rectangle = shapes.Any();
                lists.Insert(nearTheEnd(300) + (shapes.OneIn(2) ? 1 : 0), rectangles);
            } else if (action < 85 && isMixed) {
                std::vector<int> numbers;
                for (int number = nearTheEnd(300); number <= index.Size() && numbers.size() < 100;
                     number += shapes.Between(1, 6))
                    numbers.push_back(number);
                lists.Erase(numbers);
            } else if (action < 87 && isMixed) {
                const int number = nearTheEnd(400);
                std::vector<Rectangle> rectangles(
                    static_cast<std::size_t>(shapes.Between(1, std::min(300, index.Size() - number + 1))));
                for (Rectangle& rectangle : rectangles) rectangle = shapes.OneIn(4) ? Rectangle{} : shapes.Any();
                lists.Assign(number, rectangles);
            } else if (action >= 92) {
                const Rectangle area = shapes.Area(index);
                ASSERT_EQ(Found(index, area), Scanned(lists.plain, area)) << "step " << step;
            }
            ASSERT_EQ(index.UnindexedCount(), 0) << "step " << step;
        }
    }
}

} // namespace
