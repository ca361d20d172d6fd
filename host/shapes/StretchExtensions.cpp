// The host's share of stretching: the stored directions and boundaries, and how shapes and texts follow.

#include "ZemHostFigure.h"
#include "ZemIOrvStretchBehaviorManager.h"
#include "ZemIOrvStretchBoundaryAccess.h"
#include "ZemIOrvStretchableComponent.h"
#include "ZemOrvSymbolStretchServices.h"
#include "ZemRegistration.h"

namespace {

const ZemAttributeName kStretchDirection{"stretchDirection"};
const ZemAttributeName kPosition{"position"};
const ZemAttributeName kDirection{"direction"};

using Services = ZemOrvSymbolStretchServices;

// Serves points and vectors alike. The positions in an attribute count from 1.
template <class Pair>
HRESULT Read(const ZemISpecAttrKey& stored, Pair& pair)
{
    pair = {stored.GetReal(1), stored.GetReal(2)};
    return S_OK;
}

} // namespace

class ZemHostStretchableComponent final : public ZemIOrvStretchableComponent {
public:
    OrvStretchDirection GetStretchDirection() override
    {
        // The stored integer is cast back as it is, so the numeric values of OrvStretchDirection
        // are part of the stored data: renumbering them would change the meaning of what is
        // already stored.
        return static_cast<OrvStretchDirection>(ZemISpecAttrKey{this, kStretchDirection}.GetInteger());
    }

    HRESULT SetStretchDirection(OrvStretchDirection direction) override
    {
        return ZemISpecAttrKey{this, kStretchDirection}.SetInteger(static_cast<int>(direction));
    }
};

class ZemHostStretchBoundaryAccess final : public ZemIOrvStretchBoundaryAccess {
public:
    HRESULT GetPosition(ZemMathPoint2D& position) override { return Read({this, kPosition}, position); }
    HRESULT GetDirection(ZemMathVector2D& direction) override { return Read({this, kDirection}, direction); }

    HRESULT SetPosition(const ZemMathPoint2D& position) override
    {
        return ZemISpecAttrKey{this, kPosition}.SetReals({position.x, position.y});
    }

    HRESULT SetDirection(const ZemMathVector2D& direction) override
    {
        return ZemISpecAttrKey{this, kDirection}.SetReals({direction.x, direction.y});
    }
};

/// A shape that stretches along the axis of the area has each point moved; anything else follows its centre, whole.
class ZemHostFigureStretchBehavior final : public ZemIOrvStretchBehaviorManager {
public:
    HRESULT Stretch(ZemIOrvStretchMediator* mediator) override
    {
        if (!mediator) return E_INVALIDARG;
        if (!StretchesWith(*mediator))
            return MoveCenter(
                [&](ZemMathPoint2D& center) { Follow(mediator, center, Services::ComputePointBetweenBoundaries); });

        // Each point is moved on its own, in the holder's frame. If an unturned bar from x = 0 to
        // 10 has only its right end moved, by 5, it becomes 15 long; SetPlacedPoints then stores
        // -7.5 and 7.5 and puts the placement at 7.5.
        ZemListValZemMathPoint2D points = GetStretchPoints();
        for (ZemMathPoint2D& point : points)
            Follow(mediator, point, Services::ComputePointBetweenBoundariesForStretchableComponent);
        return ZemHostFigure{this}.SetPlacedPoints(points);
    }

    HRESULT RefocusPosition(ZemIOrvStretchMediator* mediator) override
    {
        if (!mediator) return E_INVALIDARG;
        return MoveCenter(
            [&](ZemMathPoint2D& center) { Services::RefocusInternalComponentPosition(mediator, center); });
    }

    ZemListValZemMathPoint2D GetStretchPoints() override
    {
        const ZemHostFigure figure{this};
        // The interface is registered below for Orv2DShape but not for GolAnnotation. A figure
        // that does not answer to it is represented by its origin alone.
        if (ZemIOrvStretchableComponent_var{this}) return figure.GetPlacedPoints();
        return {figure.GetPlacement().GetOrigin()};
    }

private:
    bool StretchesWith(ZemIOrvStretchMediator& mediator)
    {
        // Two filters in a row: first whether the figure can stretch at all, then whether its
        // direction suits the area of the mediator. An empty list after either means that it moves
        // whole.
        const ZemListValZemBaseUnknown_var stretchable = Services::RetrieveStretchableShapes({this});
        return !Services::RetrieveStretchableShapesFromDirection(mediator.GetStretchArea(), stretchable).IsEmpty();
    }

    // The movable area is asked first, so a point that would pass both tests is moved once, as
    // part of that area. A point that passes neither stays where it is. The caller chooses the
    // function for points between the boundaries, because a centre and a point of a stretching
    // shape are treated differently there.
    static void Follow(ZemIOrvStretchMediator* mediator, ZemMathPoint2D& point,
                       void (*moveBetweenBoundaries)(ZemIOrvStretchMediator*, ZemMathPoint2D&))
    {
        if (mediator->IsPointInMovableArea(point, false))
            Services::ComputePointInMovableArea(mediator, point);
        else if (mediator->IsPointBetweenBoundaries(point, false))
            moveBetweenBoundaries(mediator, point);
    }

    // Hands the origin of the placement to `move`, which changes it in place. The matrix is put
    // back unchanged, so the figure keeps its size and its turn, and its stored points are not
    // touched.
    template <class Move>
    HRESULT MoveCenter(Move move)
    {
        const ZemHostFigure figure{this};
        const ZemMathTransformation2D placement = figure.GetPlacement();
        ZemMathPoint2D center = placement.GetOrigin();
        move(center);
        // Goes through SetPlacement even if the centre has not moved, so the placement is checked
        // and announced in that case too.
        return figure.SetPlacement({placement.GetMatrix(), center.AsVector()});
    }
};

ZEM_REGISTER_BOA(ZemHostStretchableComponent, ZemIOrvStretchableComponent, CodeExtension, "Orv2DShape",
                 "OrvSymbolReference", "OrvSymbolInstance");
ZEM_REGISTER_BOA(ZemHostStretchBoundaryAccess, ZemIOrvStretchBoundaryAccess, CodeExtension, "OrvStretchBoundary");
ZEM_REGISTER_BOA(ZemHostFigureStretchBehavior, ZemIOrvStretchBehaviorManager, CodeExtension, "Orv2DShape",
                 "GolAnnotation");
