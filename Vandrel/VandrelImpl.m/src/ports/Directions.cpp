/*
 * Reads connection point directions and finds or creates points by direction. A direction may be
 * held in the point's own frame or in that of its port, and HoldsDirectionInOwnFrame decides which
 * of the two conversions to the view applies. Searches compare angles only, so the lengths of
 * stored directions do not matter.
 */
#include "ports/Directions.h"

#include "ZemIOrvConnectionPointFactory.h"
#include "ZemIOrvConnectionPointManager.h"
#include "ZemIOrvExtremity.h"
#include "ZemIOrvPortAccess.h"
#include "ZemOrvChecks.h"
#include "ZemOrvViewPositioningServices.h"
#include "ZemTamTolerances.h"
#include "ports/PortAttributes.h"
#include "support/Forwarding.h"
#include "support/OrvAttribute.h"

HRESULT ReadOrientation(const ZemBaseUnknown_var& feature, ZemMathVector2D& direction)
{
    const OrvAttribute orientation{feature, OrvPortAttributes::kOrientation};
    // A feature without the attribute is an error, while an attribute without a value is a normal
    // S_FALSE; in both cases `direction` stays as the caller left it.
    if (!orientation) return E_UNEXPECTED;
    if (!orientation.HasValue()) return S_FALSE;
    direction = orientation.GetVector();
    return S_OK;
}

bool HoldsDirectionInOwnFrame(const ZemBaseUnknown_var& point)
{
    return ZemIOrvPortAccess_var{point} && !ZemIOrvExtremity_var{point};
}

HRESULT DirectionOfPointInView(const ZemBaseUnknown_var& point, const ZemMathVector2D& held, ZemMathVector2D& inView)
{
    using Positioning = ZemOrvViewPositioningServices;
    // The positioning service handles directions held in the frame of a port; an own-frame
    // direction goes through the point's own matrix below.
    if (!HoldsDirectionInOwnFrame(point)) return Positioning::RetrieveOrientationInView(point, held, inView);
    ZemMathTransformation2D ownToView;
    ORV_PASS_FAILURE(Positioning::RetrieveObjectMatrixInView(point, ownToView));
    // The result is not normalized: a matrix that scales by 2 turns (0, 1) into (0, 2).
    inView = ownToView * held;
    return S_OK;
}

HRESULT FindByDirection(const ZemListValZemBaseUnknown_var& points, const ZemMathVector2D& direction,
                        ZemIOrvConnectionPointAccess_var& found)
{
    const double tolerance = ZemTamTolerances{}.GetTolerance(TamToleranceType::Angle);
    // Orientations keep the length they were given, and the cross product of two very long or very short vectors
    // overflows or vanishes; unit vectors leave only the angle to compare.
    const ZemMathVector2D unit = direction.Normalized();
    found = nullptr;
    for (const ZemIOrvConnectionPointAccess_var point : points) {
        if (!point) {
            ORV_REPORT_NULL_HANDLE();
            continue;
        }
        ZemMathVector2D orientation;
        ORV_CHECK_CALL(point->GetOrientation(orientation), E_UNEXPECTED);
        // Both sides are unit vectors here, so a stored (0, 5) matches a wanted (0, 1) with an
        // angle of 0. The absolute value accepts a deviation to either side.
        if (std::abs(unit.GetAngleTo(orientation.Normalized())) <= tolerance) {
            found = point;
            return S_OK;
        }
    }
    return S_FALSE;
}

ZemBaseUnknown_var FindOrCreatePoint(const ZemBaseUnknown_var& port, const ZemMathVector2D& direction,
                                     const ZemMathPoint2D& position)
{
    ZemIOrvConnectionPointAccess_var point;
    // A new point is made on S_FALSE alone, which says that the search ran and found nothing. A
    // failed search must not create one, since the port may already have a point with that
    // direction.
    if (Forward(port.Get(), &ZemIOrvConnectionPointManager::FindConnectionPoint, point, direction) != S_FALSE)
        return point;
    return ForwardOr({}, port.Get(), &ZemIOrvConnectionPointFactory::CreateConnectionPoint, direction, position);
}
