/*
 * Stores which segment of a route carries a symbol, with its anchor and offset, and computes from
 * them the matrix at which it is drawn. ComputePosition reads the route's polyline, picks the
 * segment by the mode, builds the axes from the segment's heading and the symbol's own rotation,
 * scale and mirror, and then finds the origin. That origin comes from the stored translation for a
 * free symbol, and from the anchor and collinear offset otherwise. Stored lengths are free of the
 * view scale and are multiplied by it before they meet the polyline.
 */
#include "ZemIOrvContextAccess.h"
#include "ZemIOrvRouteAccess.h"
#include "ZemIOrvRouteDescriptionAccess.h"
#include "ZemIOrvSymbolOnRouteAccess.h"
#include "ZemOrvRoutingToolbox.h"
#include "ZemRegistration.h"
#include "ZemScopedValue.h"
#include "ZemTamTolerances.h"
#include "services/Polylines.h"
#include "support/Features.h"
#include "support/Forwarding.h"
#include "support/OrvAttribute.h"
#include "support/Views.h"
#include "symbolsonroutes/CarryingSegment.h"

#include <optional>

namespace {

const ZemAttributeName kPositionMode{"PositionMode"};
const ZemAttributeName kSegment{"segmentID"};
const ZemAttributeName kAnchor{"positionOnSegment"};
const ZemAttributeName kOffsetCollinear{"offsetCollinear"};
const ZemAttributeName kOffsetOrthogonal{"offsetOrthogonal"};
const ZemAttributeName kVersion{"version"};

/// From this version on, a symbol's own angle and mirror are in its placement.
constexpr int kCurrentVersion = 1;

/// Tips the balance for vertical segments: an upward one counts as running to the right, a downward one to the left.
constexpr double kUprightBias = ZemTamTolerances{}.GetTolerance(TamToleranceType::Distance);

/// Older data has no anchor, and takes it from the mode.
std::optional<OrvSegmentAnchor> AnchorOfMode(OrvPositionMode mode)
{
    switch (mode) {
    case OrvPositionMode::FirstSegment: return OrvSegmentAnchor::Start;
    case OrvPositionMode::MiddleSegment: return OrvSegmentAnchor::Middle;
    case OrvPositionMode::LastSegment: return OrvSegmentAnchor::End;
    // A numbered segment implies no anchor, so callers must expect an empty answer:
    // SetOffsetCollinear and ComputeOrigin refuse it, and IsFreeOnSegment takes it as not free.
    default: return std::nullopt;
    }
}

} // namespace

/// Keeps which segment carries a symbol and where. Its place is computed afresh each time, so it follows the route.
class ZemEOrvSymbolOnRouteAccess final : public ZemBaseUnknown {
    using Context = ZemIOrvContextAccess;

public:
    ZemIOrvRouteAccess_var GetRoute()
    {
        ZemIOrvRouteAccess_var route = FatherOf(this);
        ORV_CHECK_HANDLE(route, {});
        return route;
    }

    HRESULT GetPositionMode(OrvPositionMode& mode)
    {
        const OrvAttribute stored{this, kPositionMode};
        if (stored) mode = static_cast<OrvPositionMode>(stored.GetInteger());
        return stored ? S_OK : E_UNEXPECTED;
    }

    HRESULT SetPositionMode(OrvPositionMode mode, int segment)
    {
        // A segment number goes with NumberedSegment and with no other mode: NumberedSegment with
        // 0 and FirstSegment with 3 are both refused before anything is stored.
        if ((mode == OrvPositionMode::NumberedSegment) != (segment != 0)) return E_FAIL;
        // The mode has to be stored first, because SetSegmentID reads it back and would ignore the
        // number under the former mode.
        ORV_PASS_FAILURE(OrvAttribute(this, kPositionMode).SetInteger(static_cast<int>(mode)));
        return segment != 0 ? SetSegmentID(segment) : S_OK;
    }

    int GetSegmentID() { return OrvAttribute{this, kSegment}.GetInteger(); }

    HRESULT SetSegmentID(int segment)
    {
        return Mode() == OrvPositionMode::NumberedSegment ? OrvAttribute{this, kSegment}.SetInteger(segment) : S_FALSE;
    }

    HRESULT GetPositionOnSegment(OrvSegmentAnchor& anchor)
    {
        const OrvAttribute stored{this, kAnchor};
        // S_FALSE marks data without an anchor. Anchor() therefore tests for S_OK itself and not
        // for mere success, and falls back on the mode.
        if (!stored.HasValue()) return S_FALSE;
        anchor = static_cast<OrvSegmentAnchor>(stored.GetInteger());
        return S_OK;
    }

    HRESULT SetPositionOnSegment(OrvSegmentAnchor anchor)
    {
        return OrvAttribute{this, kAnchor}.SetInteger(static_cast<int>(anchor));
    }

    bool IsFreeOnSegment() { return Anchor() == OrvSegmentAnchor::Free; }

    HRESULT GetPosition(ZemMathPoint2D& position)
    {
        return ForwardChecked(this, &Context::GetTranslation, position.x, position.y);
    }

    HRESULT SetPosition(const ZemMathPoint2D& position)
    {
        ORV_CHECK(IsFreeOnSegment(), E_UNEXPECTED);
        ZemMathPoint2D former;
        // The fit test takes the former position as well as the new one, so it has to be read
        // before the new one is written.
        ORV_PASS_FAILURE(GetPosition(former));
        ORV_CHECK(FitsInView(FrameOfMembersInView(ViewOf(this)), position, former), E_UNEXPECTED);
        return WritePosition(position);
    }

    double GetOffsetOrthogonal() { return OrvAttribute{this, kOffsetOrthogonal}.GetReal(); }
    HRESULT SetOffsetOrthogonal(double) { return S_OK; }
    double GetOffsetCollinear() { return OrvAttribute{this, kOffsetCollinear}.GetReal(); }

    HRESULT SetOffsetCollinear(double offset)
    {
        ZemOrvRouteSegment segment;
        // FindSegment also succeeds when the route has no segment to offer, and then hands back
        // one whose ID is 0, so both tests are needed.
        ORV_CHECK(SUCCEEDED(RetrieveSegment(segment)) && segment.GetID() != 0, E_UNEXPECTED);
        const std::optional<OrvSegmentAnchor> anchor = Anchor();
        const double scale = ViewScaleOf(this);
        // Besides a missing anchor, this stops an offset that is not a number or that overflows
        // once scaled.
        ORV_CHECK(anchor && std::isfinite(offset * scale), E_UNEXPECTED);

        ZemMathPoint2D position = PointFromAnchor(segment, *anchor, offset * scale);
        // An offset that leads past an end is cut back to that end and measured again from the
        // anchor. On a segment from (0, 0) to (10, 0) with anchor Middle, scale 2 and offset 4,
        // the point (13, 0) becomes (10, 0), and the offset becomes 5 / 2 = 2.5.
        if (LocateAlong(segment, position) != 0) {
            position = NearestPointOf(segment, position);
            offset = Dot(position - PointFromAnchor(segment, *anchor, 0), VectorOf(segment).Normalized()) / scale;
        }

        // Storing the anchor upgrades older data, whose translation held the offsets.
        ORV_PASS_FAILURE(SetPositionOnSegment(*anchor));
        // A free symbol is drawn from this translation and the others from the offset stored next,
        // so both are written to describe the same place.
        ORV_PASS_FAILURE(WritePosition(position / scale));
        return OrvAttribute{this, kOffsetCollinear}.SetReal(offset);
    }

    HRESULT RetrieveSegment(ZemOrvRouteSegment& segment)
    {
        ZemListValZemMathPoint2D polyline;
        ORV_PASS_FAILURE(ReadPolyline(GetRoute(), polyline));
        return FindSegment(polyline, segment);
    }

    HRESULT ComputePosition(ZemMathTransformation2D& matrix)
    {
        // A document may place what the route's own ends stand on within this symbol, so that its place would
        // follow from itself.
        ORV_CHECK(!_isComputingPosition, E_UNEXPECTED);
        // The flag is held until the method returns, by whichever path, so that a nested call for
        // the same symbol is refused instead of recursing without end.
        const ZemScopedValue computing{_isComputingPosition, true};
        const ZemIOrvRouteDescriptionAccess_var route = GetRoute();
        ZemListValZemMathPoint2D polyline;
        ORV_CHECK_CALL(ReadPolyline(route, polyline), E_UNEXPECTED);
        ZemOrvRouteSegment segment;
        ORV_CHECK(SUCCEEDED(FindSegment(polyline, segment)) && segment.GetID() != 0, E_UNEXPECTED);
        ZemMath2x2Matrix axes;
        ORV_PASS_FAILURE(ComputeAxes(segment, axes));

        // The matrix on the straight segment is needed for a Bezier route too, since
        // CarryOntoCurve projects its origin and turns its axes.
        matrix = {axes, ComputeOrigin(segment).AsVector()};
        if (route->GetVisuRepresentation() == OrvVisuRepresentation::Bezier)
            matrix = CarryOntoCurve(matrix, segment, polyline);
        return S_OK;
    }

    HRESULT GetFlip(bool& isFlipped) { return ForwardChecked(this, &Context::GetFlip, isFlipped); }
    HRESULT SetFlip() { return ForwardChecked(this, &Context::SetFlip); }

    int GetVersion()
    {
        const OrvAttribute stored{this, kVersion};
        return stored ? stored.GetInteger() : E_UNEXPECTED;
    }

    HRESULT SetVersion() { return OrvAttribute{this, kVersion}.SetInteger(kCurrentVersion); }

private:
    bool _isComputingPosition = false;

    OrvPositionMode Mode()
    {
        OrvPositionMode mode{};
        GetPositionMode(mode);
        return mode;
    }

    std::optional<OrvSegmentAnchor> Anchor()
    {
        OrvSegmentAnchor anchor{};
        return GetPositionOnSegment(anchor) == S_OK ? anchor : AnchorOfMode(Mode());
    }

    HRESULT WritePosition(const ZemMathPoint2D& position)
    {
        return ForwardChecked(this, &Context::SetTranslation, position.x, position.y);
    }

    HRESULT FindSegment(const ZemListValZemMathPoint2D& polyline, ZemOrvRouteSegment& segment)
    {
        // Four points bound three segments. An empty polyline would give -1, which is raised to 0.
        const int count = std::max(polyline.Size() - 1, 0);
        int number = 0;
        switch (Mode()) {
        case OrvPositionMode::FirstSegment: number = 1; break;
        case OrvPositionMode::LastSegment: number = count; break;
        case OrvPositionMode::MiddleSegment: number = ZemOrvRoutingToolbox::RetrieveMiddleSegmentID(count); break;
        case OrvPositionMode::NumberedSegment: number = GetSegmentID(); break;
        default: ORV_REPORT_REFUSAL("Impossible to retrieve the segment ID"); return E_FAIL;
        }
        // A stored number can exceed the count once the route has fewer segments: 5 on a route of
        // three is taken as 3. The stored number itself stays 5, and applies again if the route
        // regains that many.
        number = std::min(number, count);
        // Segment 2 runs from point 2 to point 3, both counted from 1. A number below 1 gives an
        // empty segment, which callers recognise by its ID of 0.
        segment =
            number < 1 ? ZemOrvRouteSegment{} : ZemOrvRouteSegment{polyline[number], polyline[number + 1], number};
        return S_OK;
    }

    /// The symbol turns with its segment, and is mirrored on one that runs to the left so that it stays upright.
    HRESULT ComputeAxes(const ZemOrvRouteSegment& segment, ZemMath2x2Matrix& axes)
    {
        const ZemIOrvContextAccess_var own = this;
        ORV_CHECK_HANDLE(own, E_UNEXPECTED);
        double rotation = 0;
        ORV_CHECK_CALL(own->GetRotation(rotation), E_UNEXPECTED);
        // An unreadable rotation ends the computation, but a failed read of the scale or the
        // mirror does not; 1 and false are the values they start from.
        double scale = 1;
        own->GetScaleX(scale);
        bool isFlipped = false;
        own->GetFlip(isFlipped);

        const double heading = ZemMathVector2D{1, 0}.GetAngleTo(VectorOf(segment));
        // At 90 degrees the bias makes the cosine slightly positive, so the symbol is not
        // mirrored; at -90 it makes it slightly negative, so it is. Without the bias, rounding
        // would decide both.
        const bool runsLeft = std::cos(heading - kUprightBias) <= 0;
        // A leftward run and the symbol's own mirror cancel out, leaving the second scale
        // positive. The mirror acts before the rotation, so it is across the symbol's own x axis.
        axes = ZemMath2x2Matrix::Rotation(heading + rotation) *
               ZemMath2x2Matrix{scale, 0, 0, runsLeft != isFlipped ? -scale : scale};
        return S_OK;
    }

    ZemMathPoint2D ComputeOrigin(const ZemOrvRouteSegment& segment)
    {
        const std::optional<OrvSegmentAnchor> anchor = Anchor();
        // The anchor may be a stored integer that was cast without a check, hence the range test.
        // An empty optional compares as less than any value and so fails the first comparison.
        const bool isKnown = anchor >= OrvSegmentAnchor::Start && anchor <= OrvSegmentAnchor::Free;
        ORV_CHECK_OR(isKnown, ORV_REPORT_REFUSAL("Unknown segment mode"), {});

        const double scale = ViewScaleOf(this);
        // At a view scale of 2, an offset of 3 from Start lies 6 along the segment.
        if (anchor != OrvSegmentAnchor::Free) return PointFromAnchor(segment, *anchor, GetOffsetCollinear() * scale);
        ZemMathPoint2D stored;
        GetPosition(stored);
        // The route may have moved since the point was stored, so the symbol is drawn at the
        // nearest point of the segment as it is now.
        return NearestPointOf(segment, stored * scale);
    }
};

ZEM_REGISTER_TIE_UNDER_INTERFACE(ZemEOrvSymbolOnRouteAccess, ZemIOrvSymbolOnRouteAccess, CodeExtension,
                                 "OrvSymbolOnRoute");
