#include "ports/Stacking.h"

#include "ZemIContainer.h"
#include "ZemIOrvExtremity.h"
#include "ZemIOrvStackingManagerAccess.h"
#include "ZemRegistration.h"
#include "ports/Connections.h"
#include "ports/PortAttributes.h"

#include <algorithm>
#include <unordered_map>

namespace {

/// Below this many, the point's list is read again for each rank at less cost than keeping the ranks.
constexpr int kFewestKeptEnds = 32;

/// The ranks of the route ends at a connection point that holds many, kept while the document shows the point
/// unchanged. A route reads its slot by its rank whenever its end is read, and the routes of a stack are rebuilt one
/// after the other: a pass over the point's list for each would make the stack cost the square of its routes.
class StackRanks final : public ZemBaseUnknown {
    ZEM_DECLARE_META_CLASS(StackRanks, ZemBaseUnknown, CacheExtension);

public:
    /// As `RankOfEnd` counts it in the point's list; 0 when the list cannot be read. Nothing for a point that is no
    /// feature of a document, whose changes none would tell.
    static std::optional<int> Of(const ZemIOrvConnectionPointAccess_var& point, const ZemBaseUnknown_var& end)
    {
        const ZemISpecObject_var feature = point;
        const ZemIContainer_var document = feature ? feature->GetFeatContainer() : nullptr;
        if (!document) return std::nullopt;
        StackRanks& ranks = *ZemRegistration::ExtensionOf<StackRanks>(point.GetImpl(), MetaObject());
        if (!ranks.IsCurrent(*document, feature) && !ranks.Read(*document, point)) return 0;
        const auto found = ranks._rankByEnd.find(end.GetImpl());
        return found == ranks._rankByEnd.end() ? 0 : found->second;
    }

private:
    bool IsCurrent(const ZemIContainer& document, const ZemISpecObject_var& point)
    {
        if (!_isRead) return false;
        const std::uint64_t count = document.GetChangeCount();
        if (count == _changeCount) return true;
        // The changes cost as much to list as they are many: past the length of the list, it is read again instead.
        if (count - _changeCount > _rankByEnd.size()) return false;
        std::vector<ZemISpecObject_var> changed;
        if (!document.ListChangedSince(_changeCount, changed) || std::ranges::find(changed, point) != changed.end())
            return false;
        _changeCount = count;
        return true;
    }

    /// Each listed component, null ones too, has the rank that `RankOfEnd` gives the first place where it stands.
    bool Read(const ZemIContainer& document, const ZemIOrvConnectionPointAccess_var& point)
    {
        _isRead = false;
        _rankByEnd.clear();
        ZemListValZemBaseUnknown_var components;
        if (FAILED(point->GetConnectedComponents(components))) return false;
        int rank = 0;
        for (const ZemBaseUnknown_var& component : components) {
            if (ZemIOrvExtremity_var{component}) ++rank;
            _rankByEnd.try_emplace(component.GetImpl(), rank);
        }
        _changeCount = document.GetChangeCount();
        _isRead = true;
        return true;
    }

    std::unordered_map<const ZemBaseUnknown*, int> _rankByEnd;
    std::uint64_t _changeCount = 0;
    bool _isRead = false;
};

/// The rank of a route end at a connection point that stacks its routes; 0 when it is not there, or the point does
/// not stack.
int StackingRankOf(const ZemIOrvConnectionPointAccess_var& connectionPoint, const ZemBaseUnknown_var& end)
{
    if (!connectionPoint || StackingModeOf(connectionPoint) <= NotStacked) return 0;
    if (ZemISpecAttrKey{connectionPoint, OrvPortAttributes::kConnectedComponents}.Size() >= kFewestKeptEnds)
        if (const std::optional<int> rank = StackRanks::Of(connectionPoint, end)) return *rank;
    ZemListValZemBaseUnknown_var components;
    if (FAILED(connectionPoint->GetConnectedComponents(components))) return 0;
    return RankOfEnd(end, components);
}

} // namespace

int StackingModeOf(const ZemBaseUnknown_var& connectionPoint)
{
    int mode = NotStacked;
    if (const ZemIOrvStackingManagerAccess_var stacking = connectionPoint) stacking->GetStack(mode);
    return mode;
}

ZemMathVector2D StackingDirectionOf(const ZemIOrvConnectionPointAccess_var& connectionPoint)
{
    ZemMathVector2D direction;
    connectionPoint->GetOrientation(direction);
    return direction.Norm() > 0 ? direction.Normalized() : ZemMathVector2D{1, 0};
}

void DropStackingDistance(const ZemBaseUnknown_var& connectionPoint, int rank)
{
    if (StackingModeOf(connectionPoint) > NotStacked)
        ZemIOrvStackingManagerAccess_var(connectionPoint)->RemoveStackingPointDistance(rank);
}

std::optional<double> StackingDistanceOf(const ZemIOrvConnectionPointAccess_var& connectionPoint,
                                         const ZemBaseUnknown_var& end)
{
    const int rank = StackingRankOf(connectionPoint, end);
    double distance = 0;
    if (rank == 0 ||
        ZemIOrvStackingManagerAccess_var(connectionPoint)->GetStackingPointDistance(rank, distance) != S_OK)
        return std::nullopt;
    return distance;
}

ZemMathPoint2D StackingPointAt(const ZemIOrvConnectionPointAccess_var& connectionPoint, double offset)
{
    double distance = 0;
    ZemIOrvStackingManagerAccess_var(connectionPoint)->GetStackingDistance(distance);
    const ZemMathVector2D ahead = StackingDirectionOf(connectionPoint);
    return ZemMathPoint2D{} + distance * ahead + offset * LeftNormal(ahead);
}

void TakeOverStackingDistance(const ZemIOrvConnectionPointAccess_var& connectionPoint, const ZemBaseUnknown_var& end,
                              double distance)
{
    const int rank = StackingRankOf(connectionPoint, end);
    if (rank == 0) return;
    const ZemIOrvStackingManagerAccess_var stacking = connectionPoint;
    int count = 0;
    if (SUCCEEDED(stacking->GetStackingPointsCount(count)) && count == rank - 1)
        stacking->AddStackingPointDistance(distance);
}
