#pragma once

#include "ZemHandle.h"
#include "ZemMathLists.h"

#include <array>

/// An automatic route that others have to avoid. Its path is read when it is first needed, and then kept.
///
/// Thousands of these are gone through for each route that is built, so `Is` and `Leaves` answer from the object
/// itself, without a visit to the route or to its points.
class ContextRoute {
public:
    explicit ContextRoute(const ZemBaseUnknown_var& route) : _route{route.GetImpl()} {}

    const ZemBaseUnknown_var& GetRoute() const { return _route; }
    bool Is(const ZemBaseUnknown_var& route) const { return _route.Get() == route.GetImpl(); }

    /// In view coordinates; empty, with a report, when it cannot be read.
    const ZemListValZemMathPoint2D& Path()
    {
        if (!_isRead) Read();
        return _path;
    }

    void ForgetPath() { _isRead = false; }

    /// Whether one of its ends is at that place, and the path runs from there in that direction.
    bool Leaves(const ZemMathPoint2D& position, const ZemMathVector2D& direction)
    {
        const auto leaves = [&](const Tip& tip) {
            return IsNil(tip.position - position) && IsNil(tip.toNextPoint.Normalized() - direction.Normalized());
        };
        return Path().Size() >= 2 && (leaves(_tips[0]) || leaves(_tips[1]));
    }

private:
    struct Tip {
        ZemMathPoint2D position;
        ZemMathVector2D toNextPoint;
    };

    /// Within this, two routes start at the same place and in the same unit direction.
    static constexpr double kSameStart = 1e-3;

    static bool IsNil(const ZemMathVector2D& gap) { return gap.SquareNorm() < kSameStart * kSameStart; }

    void Read();

    ZemBaseUnknown_var _route;
    bool _isRead = false;
    ZemListValZemMathPoint2D _path;
    std::array<Tip, 2> _tips;
};

using ContextRoutes = std::vector<ContextRoute>;

/// The routes must be automatic.
inline ContextRoutes ContextOf(const ZemListValZemBaseUnknown_var& routes)
{
    return ContextRoutes(routes.begin(), routes.end());
}
