#pragma once

#include "ZemHandle.h"
#include "ZemMathLists.h"
#include "building/ViewContext.h"

#include <memory>

/// An automatic route that others have to avoid. Its path is read when it is first needed, from the context of its
/// view when it has one, and then kept.
///
/// Thousands of these are gone through for each route that is built, so `Is` and `Leaves` answer from the object
/// itself, without a visit to the route or to its points.
class ContextRoute {
public:
    explicit ContextRoute(const ZemBaseUnknown_var& route, ViewContext* context = nullptr,
                          std::shared_ptr<const RoutePath> path = nullptr)
        : _route{route.GetImpl()}, _context{context}, _path{std::move(path)}
    {
    }

    const ZemBaseUnknown_var& GetRoute() const { return _route; }
    bool Is(const ZemBaseUnknown_var& route) const { return _route.Get() == route.GetImpl(); }

    /// Where a path not yet read is to be read from.
    void ReadFrom(ViewContext* context)
    {
        if (!_context) _context = context;
    }

    /// Within this, two routes start at the same place and in the same unit direction.
    static constexpr double kSameStart = 1e-3;

    /// In view coordinates; empty, with a report, when it cannot be read.
    const ZemListValZemMathPoint2D& Path() { return Read().points; }
    const std::array<RoutePath::Tip, 2>& Tips() { return Read().tips; }
    const ZemMathBox2D& Bounds() { return Read().bounds; }

    void ForgetPath() { _path.reset(); }

    /// Whether one of its ends is at that place, and the path runs from there in that direction.
    bool Leaves(const ZemMathPoint2D& position, const ZemMathVector2D& direction)
    {
        const auto leaves = [&](const RoutePath::Tip& tip) {
            return IsNil(tip.position - position) && IsNil(tip.toNextPoint.Normalized() - direction.Normalized());
        };
        const RoutePath& path = Read();
        return path.points.Size() >= 2 && (leaves(path.tips[0]) || leaves(path.tips[1]));
    }

private:
    static bool IsNil(const ZemMathVector2D& gap) { return gap.SquareNorm() < kSameStart * kSameStart; }

    const RoutePath& Read()
    {
        if (!_path) _path = _context ? _context->PathOf(_route) : RoutePath::Read(_route);
        return *_path;
    }

    ZemBaseUnknown_var _route;
    ViewContext* _context;
    std::shared_ptr<const RoutePath> _path;
};

using ContextRoutes = std::vector<ContextRoute>;

/// The routes must be automatic.
inline ContextRoutes ContextOf(const ZemListValZemBaseUnknown_var& routes, ViewContext* context = nullptr)
{
    ContextRoutes known;
    known.reserve(routes.Size());
    for (const ZemBaseUnknown_var& route : routes) known.emplace_back(route, context);
    return known;
}
