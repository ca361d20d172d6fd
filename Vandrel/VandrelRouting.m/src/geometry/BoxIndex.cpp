#include "geometry/BoxIndex.h"

#include <algorithm>

namespace geometry {
namespace {

/// Building the tree costs about as much as this many scans.
constexpr int kScansBeforeTree = 32;
constexpr std::size_t kLeafSize = 8;
/// A sorting a slice at a time seeks the middle entry of a branch in this many rounds at most, and then at once, so
/// that no order of its entries makes it slow.
constexpr int kMostRounds = 48;

/// The coordinate along which a branch with the box `around` is split.
double ZemMathPoint2D::*LongerSideOf(const ZemMathBox2D& around)
{
    return around.Width() > around.Height() ? &ZemMathPoint2D::x : &ZemMathPoint2D::y;
}

} // namespace

void BoxIndex::Add(int id, const ZemMathBox2D& box)
{
    if (box.IsEmpty()) return;
    _entries.push_back({id, box, box});
    _searchCount = 0;
    _toSplit.clear();
}

void BoxIndex::SortNow()
{
    if (_entries.empty() || _searchCount >= kScansBeforeTree) return;
    BuildTree(_entries);
    _searchCount = kScansBeforeTree;
}

bool BoxIndex::SortSome(std::size_t work)
{
    if (_entries.empty() || _searchCount >= kScansBeforeTree) return true;
    if (_toSplit.empty()) {
        _toSplit.push_back({0, _entries.size()});
        _splitting = {};
    }
    while (!_toSplit.empty()) {
        const Branch branch = _toSplit.back();
        if (!GoOnSplitting(std::span{_entries}.subspan(branch.first, branch.size), work)) return false;
        _toSplit.pop_back();
        _splitting = {};
        if (branch.size <= kLeafSize) continue;
        const std::size_t middle = branch.size / 2;
        _toSplit.push_back({branch.first + middle + 1, branch.size - middle - 1});
        _toSplit.push_back({branch.first, middle});
    }
    _searchCount = kScansBeforeTree;
    return true;
}

std::vector<int> BoxIndex::Overlapping(const ZemMathBox2D& box)
{
    std::vector<int> found;
    CollectOverlapping(box, found);
    std::ranges::sort(found);
    return found;
}

void BoxIndex::CollectOverlapping(const ZemMathBox2D& box, std::vector<int>& found)
{
    if (_entries.empty()) return;
    if (++_searchCount == kScansBeforeTree) BuildTree(_entries);

    if (_searchCount < kScansBeforeTree)
        Scan(_entries, box, found);
    else
        Search(_entries, box, found);
}

void BoxIndex::BuildTree(std::span<Entry> branch)
{
    Split(branch);
    if (branch.size() <= kLeafSize) return;
    const std::size_t middle = branch.size() / 2;
    BuildTree(branch.first(middle));
    BuildTree(branch.subspan(middle + 1));
}

void BoxIndex::Split(std::span<Entry> branch)
{
    ZemMathBox2D around;
    for (const Entry& entry : branch) around.Include(entry.box);

    const std::size_t middle = branch.size() / 2;
    if (branch.size() > kLeafSize) {
        const auto coordinate = LongerSideOf(around);
        std::ranges::nth_element(branch, branch.begin() + middle, {},
                                 [&](const Entry& entry) { return entry.box.low.*coordinate; });
    }
    branch[middle].branchBox = around;
}

bool BoxIndex::GoOnSplitting(std::span<Entry> branch, std::size_t& work)
{
    Splitting& split = _splitting;
    // A branch that the slice can take whole is split at once, which is quicker; each entry counts twice, as below.
    if (split.measured == 0 && 2 * branch.size() <= work) {
        Split(branch);
        work -= 2 * branch.size();
        return true;
    }
    if (split.measured < branch.size()) {
        for (; split.measured < branch.size() && work > 0; ++split.measured, --work)
            split.around.Include(branch[split.measured].box);
        if (split.measured < branch.size()) return false;
        // A leaf has no halves to part.
        split.side = LongerSideOf(split.around);
        split.high = branch.size() > kLeafSize ? branch.size() : 0;
        if (split.high > 0) StartRound(branch);
    }
    if (!GoOnSelecting(branch, work)) return false;
    branch[branch.size() / 2].branchBox = split.around;
    return true;
}

/// Quickselect, with three parts so that many equal keys cost no more than others.
bool BoxIndex::GoOnSelecting(std::span<Entry> branch, std::size_t& work)
{
    Splitting& split = _splitting;
    const auto keyOf = [&](const Entry& entry) { return entry.box.low.*split.side; };
    const std::size_t middle = branch.size() / 2;
    while (split.high - split.low > 1) {
        if (split.next < split.greater) {
            if (work == 0) return false;
            --work;
            if (const double key = keyOf(branch[split.next]); key < split.pivot)
                std::swap(branch[split.less++], branch[split.next++]);
            else if (key > split.pivot)
                std::swap(branch[split.next], branch[--split.greater]);
            else
                ++split.next;
            continue;
        }
        // The round is done, with the middle below the pivot, above it, or on it.
        if (middle < split.less)
            split.high = split.less;
        else if (middle >= split.greater)
            split.low = split.greater;
        else
            break;
        if (++split.rounds == kMostRounds) {
            std::ranges::nth_element(branch.subspan(split.low, split.high - split.low), branch.begin() + middle, {},
                                     keyOf);
            break;
        }
        StartRound(branch);
    }
    return true;
}

/// About the middle one of the keys of the first, middle and last of the entries sought among.
void BoxIndex::StartRound(std::span<const Entry> branch)
{
    Splitting& split = _splitting;
    const double first = branch[split.low].box.low.*split.side;
    const double center = branch[split.low + (split.high - split.low) / 2].box.low.*split.side;
    const double last = branch[split.high - 1].box.low.*split.side;
    split.pivot = std::max(std::min(first, center), std::min(std::max(first, center), last));
    split.less = split.low;
    split.next = split.low;
    split.greater = split.high;
}

void BoxIndex::Scan(std::span<const Entry> entries, const ZemMathBox2D& box, std::vector<int>& found)
{
    for (const Entry& entry : entries)
        if (entry.box.Overlaps(box)) found.push_back(entry.id);
}

void BoxIndex::Search(std::span<const Entry> branch, const ZemMathBox2D& box, std::vector<int>& found)
{
    const std::size_t middle = branch.size() / 2;
    if (!branch[middle].branchBox.Overlaps(box)) return;
    if (branch.size() <= kLeafSize) return Scan(branch, box, found);

    Search(branch.first(middle), box, found);
    Scan(branch.subspan(middle, 1), box, found);
    Search(branch.subspan(middle + 1), box, found);
}

} // namespace geometry
