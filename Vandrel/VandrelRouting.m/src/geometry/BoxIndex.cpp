#include "geometry/BoxIndex.h"

#include <algorithm>

namespace geometry {
namespace {

/// Building the tree costs about as much as this many scans.
constexpr int kScansBeforeTree = 32;
constexpr std::size_t kLeafSize = 8;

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
    if (_toSplit.empty()) _toSplit.push_back({0, _entries.size()});
    for (std::size_t done = 0; done < work && !_toSplit.empty();) {
        const Branch branch = _toSplit.back();
        _toSplit.pop_back();
        done += branch.size;
        if (!Split(std::span{_entries}.subspan(branch.first, branch.size))) continue;
        const std::size_t middle = branch.size / 2;
        _toSplit.push_back({branch.first + middle + 1, branch.size - middle - 1});
        _toSplit.push_back({branch.first, middle});
    }
    if (!_toSplit.empty()) return false;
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
    if (!Split(branch)) return;
    const std::size_t middle = branch.size() / 2;
    BuildTree(branch.first(middle));
    BuildTree(branch.subspan(middle + 1));
}

bool BoxIndex::Split(std::span<Entry> branch)
{
    ZemMathBox2D around;
    for (const Entry& entry : branch) around.Include(entry.box);

    const std::size_t middle = branch.size() / 2;
    const bool isLeaf = branch.size() <= kLeafSize;
    if (!isLeaf) {
        const auto coordinate = around.Width() > around.Height() ? &ZemMathPoint2D::x : &ZemMathPoint2D::y;
        std::ranges::nth_element(branch, branch.begin() + middle, {},
                                 [&](const Entry& entry) { return entry.box.low.*coordinate; });
    }
    branch[middle].branchBox = around;
    return !isLeaf;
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
