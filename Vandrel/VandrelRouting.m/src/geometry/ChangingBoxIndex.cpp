#include "geometry/ChangingBoxIndex.h"

namespace geometry {
namespace {

/// Looking at this many boxes one by one costs about as much as searching a layer.
constexpr std::size_t kWaiting = 32;

/// How far each box set takes each merge under way, in looks at a member while sorting the tree over them. Sorting
/// looks at each member once for each level of the tree, which are fewer than 30, and taking it in costs as much as
/// `kTakingCost` looks; so a merge is done long before its level fills again, which takes about as many boxes set as
/// it takes members.
constexpr std::size_t kWorkPerSet = 1024;
/// Its box is read from anywhere, and written to memory not touched before.
constexpr std::size_t kTakingCost = 16;

/// The lowest level whose layers can hold `size` members.
std::size_t LevelOf(std::size_t size)
{
    std::size_t level = 0;
    while (size > kWaiting << level) ++level;
    return level;
}

} // namespace

void ChangingBoxIndex::Set(int id, const ZemMathBox2D& box)
{
    const auto offset = static_cast<std::size_t>(id) - 1;
    if (offset >= _boxes.size()) {
        const std::size_t added = offset + 1 - _boxes.size();
        _boxes.Append(added, [](std::span<ZemMathBox2D> room) { std::ranges::fill(room, ZemMathBox2D{}); });
        _stamps.Append(added, [](std::span<int> room) { std::ranges::fill(room, 0); });
    }
    const ZemMathBox2D& current = _boxes[offset];
    _nonEmpty += static_cast<std::size_t>(!box.IsEmpty()) - static_cast<std::size_t>(!current.IsEmpty());
    _boxes.Set(offset, box);
    const int stamp = _stamps[offset] + 1;
    _stamps.Set(offset, stamp);
    if (!box.IsEmpty()) _waiting.push_back({id, stamp});
    ++_unpaidSets;
}

void ChangingBoxIndex::Reserve(int ids)
{
    _boxes.reserve(static_cast<std::size_t>(ids));
    _stamps.reserve(static_cast<std::size_t>(ids));
}

void ChangingBoxIndex::CollectOverlapping(const ZemMathBox2D& box, std::vector<int>& found)
{
    if (_waiting.size() > kWaiting) IndexWaiting();
    // Once the boxes that are no longer current are as many as the others, searching them costs more than a merge.
    if (_layered > 2 * _nonEmpty + kWaiting) MergeAllLayers();
    GoOnMerging();

    for (const Member& member : _waiting)
        if (IsCurrent(member) && _boxes[member.id - 1].Overlaps(box)) found.push_back(member.id);
    for (Level& level : _levels)
        for (Layer& layer : level.layers) {
            _searched.clear();
            layer.index.CollectOverlapping(box, _searched);
            for (const int place : _searched)
                if (const Member& member = layer.members[place - 1]; IsCurrent(member)) found.push_back(member.id);
        }
}

void ChangingBoxIndex::IndexWaiting()
{
    Layer layer;
    layer.members.reserve(_waiting.size());
    layer.index.Reserve(_waiting.size());
    for (const Member& member : _waiting)
        if (IsCurrent(member)) {
            layer.members.push_back(member);
            layer.index.Add(static_cast<int>(layer.members.size()), _boxes[member.id - 1]);
        }
    _waiting.clear();
    layer.index.SortNow();
    const std::size_t level = LevelOf(layer.members.size());
    AddLayer(level, std::move(layer));
}

void ChangingBoxIndex::AddLayer(std::size_t level, Layer layer)
{
    if (layer.members.empty()) return;
    if (level >= _levels.size()) _levels.resize(level + 1);
    _layered += layer.members.size();
    Level& into = _levels[level];
    into.layers.push_back(std::move(layer));
    if (into.merging == 0 && into.layers.size() >= 2) StartMerge(level, false);
}

void ChangingBoxIndex::StartMerge(std::size_t level, bool isWhole)
{
    Level& into = _levels[level];
    for (std::size_t below = 0; below < level; ++below) {
        Level& from = _levels[below];
        const auto free = from.layers.begin() + static_cast<std::ptrdiff_t>(from.merging);
        std::move(free, from.layers.end(), std::back_inserter(into.layers));
        from.layers.erase(free, from.layers.end());
    }
    std::size_t members = 0;
    for (const Layer& layer : into.layers) members += layer.members.size();
    into.merging = into.layers.size();
    into.isWhole = isWhole;
    into.merged = {};
    into.merged.members.reserve(members);
    into.merged.index.Reserve(members);
    into.fromLayer = 0;
    into.fromMember = 0;
}

void ChangingBoxIndex::MergeAllLayers()
{
    if (!_levels.empty() && _levels.back().merging == 0) StartMerge(_levels.size() - 1, true);
}

void ChangingBoxIndex::GoOnMerging()
{
    const std::size_t work = _unpaidSets * kWorkPerSet;
    if (work == 0) return;
    _unpaidSets = 0;
    // A merge that is done may start one in the level above, which then goes on at once.
    for (std::size_t level = 0; level < _levels.size(); ++level)
        if (_levels[level].merging > 0 && MergeSome(_levels[level], work)) FinishMerge(level);
}

bool ChangingBoxIndex::MergeSome(Level& level, std::size_t work)
{
    Layer& merged = level.merged;
    while (work >= kTakingCost && level.fromLayer < level.merging) {
        const std::vector<Member>& members = level.layers[level.fromLayer].members;
        const std::size_t end = std::min(members.size(), level.fromMember + work / kTakingCost);
        work -= (end - level.fromMember) * kTakingCost;
        for (; level.fromMember < end; ++level.fromMember)
            if (const Member& member = members[level.fromMember]; IsCurrent(member)) {
                merged.members.push_back(member);
                merged.index.Add(static_cast<int>(merged.members.size()), _boxes[member.id - 1]);
            }
        if (level.fromMember == members.size()) {
            ++level.fromLayer;
            level.fromMember = 0;
        }
    }
    return level.fromLayer == level.merging && work > 0 && merged.index.SortSome(work);
}

void ChangingBoxIndex::FinishMerge(std::size_t level)
{
    Level& from = _levels[level];
    const auto merged = from.layers.begin() + static_cast<std::ptrdiff_t>(from.merging);
    for (auto layer = from.layers.begin(); layer != merged; ++layer) _layered -= layer->members.size();
    from.layers.erase(from.layers.begin(), merged);
    from.merging = 0;
    Layer layer = std::move(from.merged);
    const std::size_t into =
        from.isWhole ? LevelOf(layer.members.size()) : std::max(level + 1, LevelOf(layer.members.size()));
    if (from.layers.size() >= 2) StartMerge(level, false);
    AddLayer(into, std::move(layer));
}

} // namespace geometry
