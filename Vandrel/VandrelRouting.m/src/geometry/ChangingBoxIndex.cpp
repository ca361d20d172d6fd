#include "geometry/ChangingBoxIndex.h"

namespace geometry {
namespace {

/// Looking at this many boxes one by one costs about as much as searching a layer.
constexpr std::size_t kWaiting = 32;

} // namespace

void ChangingBoxIndex::Set(int id, const ZemMathBox2D& box)
{
    if (id > std::ssize(_boxes)) {
        _boxes.resize(static_cast<std::size_t>(id));
        _stamps.resize(static_cast<std::size_t>(id));
    }
    ZemMathBox2D& current = _boxes[id - 1];
    _nonEmpty += static_cast<std::size_t>(!box.IsEmpty()) - static_cast<std::size_t>(!current.IsEmpty());
    current = box;
    const int stamp = ++_stamps[id - 1];
    if (!box.IsEmpty()) _waiting.push_back({id, stamp});
}

void ChangingBoxIndex::CollectOverlapping(const ZemMathBox2D& box, std::vector<int>& found)
{
    // Once the boxes that are no longer current are as many as the others, searching them costs more than a merge.
    if (_layered > 2 * _nonEmpty + kWaiting)
        Merge(true);
    else if (_waiting.size() > kWaiting)
        Merge(false);

    for (const Member& member : _waiting)
        if (IsCurrent(member) && _boxes[member.id - 1].Overlaps(box)) found.push_back(member.id);
    for (Layer& layer : _layers) {
        _searched.clear();
        layer.index.CollectOverlapping(box, _searched);
        for (const int place : _searched)
            if (const Member& member = layer.members[place - 1]; IsCurrent(member)) found.push_back(member.id);
    }
}

void ChangingBoxIndex::Merge(bool isWhole)
{
    std::vector<Member> merged;
    const auto takeCurrent = [&](const std::vector<Member>& members) {
        for (const Member& member : members)
            if (IsCurrent(member)) merged.push_back(member);
    };
    const auto fits = [&](std::size_t layer) { return merged.size() <= kWaiting << layer; };
    takeCurrent(_waiting);
    _waiting.clear();

    // Into the first empty layer that can hold them with the boxes of all smaller layers.
    std::size_t target = 0;
    for (; target < _layers.size(); ++target) {
        if (!isWhole && _layers[target].members.empty() && fits(target)) break;
        _layered -= _layers[target].members.size();
        takeCurrent(_layers[target].members);
        _layers[target] = {};
    }
    // All layers are empty then.
    if (target == _layers.size()) {
        for (target = 0; !fits(target); ++target) {
        }
        _layers.resize(target + 1);
    }

    Layer& layer = _layers[target];
    layer.index.Reserve(merged.size());
    for (std::size_t place = 0; place < merged.size(); ++place)
        layer.index.Add(static_cast<int>(place) + 1, _boxes[merged[place].id - 1]);
    layer.index.SortNow();
    _layered += merged.size();
    layer.members = std::move(merged);
}

} // namespace geometry
