/*
 * Makes a symbol on the route that this object extends, either with a fresh representation or with
 * representations cloned from an existing symbol. Both ways share one path: the place is
 * validated, a bare symbol is instantiated, versioned and linked to the route, it receives its
 * representation, and then its place is written and its creation announced. The link comes early
 * and is not undone here, which is why the arguments are tested ahead of it. A failed step ends
 * the path with an empty handle.
 */
#include "ZemIOrvRepresentationAccess.h"
#include "ZemIOrvRepresentationFactory.h"
#include "ZemIOrvRouteDescriptionAccess.h"
#include "ZemIOrvSymbolOnRoute.h"
#include "ZemIOrvSymbolOnRouteAccess.h"
#include "ZemIOrvSymbolOnRouteFactory.h"
#include "ZemOrvSymbolServices.h"
#include "ZemRegistration.h"
#include "representations/Representations.h"
#include "routes/RouteAttributes.h"
#include "support/Features.h"
#include "support/Forwarding.h"
#include "support/OrvAttribute.h"
#include "support/Views.h"

namespace {

/// Where on its route a new symbol goes.
struct Place {
    double collinearOffset;
    double orthogonalOffset;
    OrvPositionMode mode;
    OrvSegmentAnchor anchor;
    int segment;

    /// The offset is checked as placing the symbol will take it, in the view, so that no half-made symbol is left.
    bool IsValidAmong(int segmentCount, double viewScale) const
    {
        // The product is tested because a finite offset can still overflow: 1e308 at a view scale
        // of 10 becomes infinite and is refused. NaN is refused too.
        if (segmentCount < 1 || !std::isfinite(collinearOffset * viewScale)) return false;
        // Segments count from 1: on a route of three, 1 to 3 pass, while 0 and 4 do not.
        if (mode == OrvPositionMode::NumberedSegment) return segment >= 1 && segment <= segmentCount;
        // The other modes imply their segment, so the caller must pass 0. The range test relies on
        // the order of the enumerators.
        return mode >= OrvPositionMode::FirstSegment && mode <= OrvPositionMode::MiddleSegment && segment == 0;
    }

    HRESULT WriteTo(ZemIOrvSymbolOnRouteAccess& symbol) const
    {
        ORV_CHECK_CALL(symbol.SetPositionOnSegment(anchor), E_UNEXPECTED);
        ORV_CHECK_CALL(symbol.SetPositionMode(mode, segment), E_UNEXPECTED);
        ORV_CHECK_CALL(symbol.SetOffsetCollinear(collinearOffset), E_UNEXPECTED);
        ORV_CHECK_CALL(symbol.SetOffsetOrthogonal(orthogonalOffset), E_UNEXPECTED);
        return S_OK;
    }
};

} // namespace

/// Makes the symbols on a route. One whose making fails after the validation stays in the route's list.
class ZemEOrvSymbolOnRouteFactory final : public ZemIOrvSymbolOnRouteFactory {
public:
    ZemIOrvSymbolOnRoute_var CreateSymbolOnRoute(double collinearOffset, double orthogonalOffset, OrvPositionMode mode,
                                                 OrvSegmentAnchor anchor, int segment) override
    {
        const Place place{collinearOffset, orthogonalOffset, mode, anchor, segment};
        const ZemIOrvSymbolOnRouteAccess_var created = CreateAndList(place);
        if (!created) return {};
        ORV_CHECK_HANDLE(ForwardOr({}, created.Get(), &ZemIOrvRepresentationFactory::CreateRepresentation), {});
        return PlaceAndAnnounce(created, place);
    }

    ZemIOrvSymbolOnRoute_var CreateSymbolOnRouteFromSymbol(const ZemBaseUnknown_var& symbol, double collinearOffset,
                                                           double orthogonalOffset, OrvPositionMode mode,
                                                           OrvSegmentAnchor anchor, int segment) override
    {
        ORV_CHECK_HANDLE(symbol, {});
        // The new symbol is listed on the route before it takes its look, so what has none to copy is refused first.
        ORV_CHECK(HasMainRepresentationToCopy(symbol), {});
        const Place place{collinearOffset, orthogonalOffset, mode, anchor, segment};
        const ZemIOrvSymbolOnRouteAccess_var created = CreateAndList(place);
        if (!created) return {};
        ORV_CHECK_CALL(ZemOrvSymbolServices::CloneRepresentations(symbol, created), {});
        return PlaceAndAnnounce(created, place);
    }

private:
    // Returns null when the place is invalid or a step fails. If the route description gives no
    // segment count, the fallback of 0 makes IsValidAmong refuse the place.
    ZemIOrvSymbolOnRouteAccess_var CreateAndList(const Place& place)
    {
        const int segmentCount = ForwardOr(0, this, &ZemIOrvRouteDescriptionAccess::GetNumberOfSegments);
        ORV_CHECK(place.IsValidAmong(segmentCount, ViewScaleOf(this)), {});
        const ZemIOrvSymbolOnRouteAccess_var created = InstantiateBeside(this, "OrvSymbolOnRoute");
        if (!created) return {};
        ORV_CHECK_CALL(created->SetVersion(), {});
        return SUCCEEDED(OrvAttribute(this, RouteAttributes::kSymbols).SetLink(created)) ? created : nullptr;
    }

    ZemIOrvSymbolOnRoute_var PlaceAndAnnounce(const ZemIOrvSymbolOnRouteAccess_var& created, const Place& place)
    {
        // Placing comes before the activation, so that those who are notified find the symbol
        // already in its place.
        if (FAILED(place.WriteTo(*created))) return {};
        return SUCCEEDED(ActivateAndNotifyCreation(created, this)) ? created : nullptr;
    }
};

ZEM_REGISTER_BOA(ZemEOrvSymbolOnRouteFactory, ZemIOrvSymbolOnRouteFactory, CodeExtension, "OrvRoute");
