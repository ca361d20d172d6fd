/*
 * Builds the 2D representation of a route and decodes picks on it. BuildRep reads the points,
 * draws them smoothed or with gaps into one line, adds stubs at stacked ends, and puts the line,
 * the symbols, the free ends and possibly the constraints into a bag scaled against the view. The
 * bag owns the line, while _lineRep only watches it so that SetGraphicAttribut can restyle it
 * later; BuildRep and UnreferenceRep clear that link. DecodeGraphic settles whether a pick passes
 * on to a symbol or an end, or stays with the route.
 */
#include "visualisation/ZemOrvRouteVisuAdapter.h"

#include "ZemIOrvPort.h"
#include "ZemIOrvRouteAccess.h"
#include "ZemIOrvRouteConstraintManagerAccess.h"
#include "ZemIOrvRouteDescriptionAccess.h"
#include "ZemIOrvVersion.h"
#include "ZemOrvBezierRoute.h"
#include "ZemOrvViewPositioningServices.h"
#include "ports/Stacking.h"
#include "services/Polylines.h"
#include "support/Forwarding.h"
#include "support/Switches.h"
#include "support/Views.h"
#include "visualisation/RouteLine.h"

namespace {

/// How far the chords of a smoothed route may stray from its curve.
constexpr double kSmoothingTolerance = 0.02;

// Shared by the smoothed line, the line with gaps and the stubs, so that all parts of a route
// start with the same look.
ZemGraphicAttributeSet LineAttributes()
{
    return SolidLineOf(ZemRekVisualObjectTypes::Route);
}

// Only the chords of the curve go into the line. The caller keeps using the route's own points for
// the stubs and the bounding box.
HRESULT DrawSmoothedLine(const ZemListValZemMathPoint2D& points, Zem2DCustomRep& line)
{
    ZemListValZemMathPoint2D curve;
    ORV_CHECK_CALL(ZemOrvBezierRoute{}.AutoBezierRoute(points, kSmoothingTolerance, curve), E_UNEXPECTED);
    line.AddGP(Zem2DLineGP{curve, Zem2DLineGP::Connected}, LineAttributes());
    return S_OK;
}

bool IsStacked(const ZemBaseUnknown_var& connectionPoint)
{
    return StackingModeOf(connectionPoint) > NotStacked;
}

/// Stacked routes end beside their connection point; a stub leads from there to the point.
void DrawStub(const ZemBaseUnknown_var& connectionPoint, const ZemMathPoint2D& end, Zem2DCustomRep& line)
{
    if (!IsStacked(connectionPoint)) return;
    ZemMathPoint2D target;
    ORV_CHECK_CALL(ZemOrvViewPositioningServices::RetrievePositionInView(connectionPoint, target));
    line.AddGP(Zem2DLineGP{{end, target}, Zem2DLineGP::Segments}, LineAttributes());
}

/// A feature that cannot be drawn is reported and left out, which gives false.
bool BuildTextReps(Zem2DBagRep& bag, const ZemListValZemBaseUnknown_var& features)
{
    // Counting visits all features, where a test that stops at the first failure would leave the
    // later ones undrawn. With three features of which the second fails, the count is 2, the
    // answer is false, and the third is still in the bag.
    const auto isAdded = [&bag](const ZemBaseUnknown_var& feature) { return SUCCEEDED(AddRepOf(feature, bag)); };
    return std::ranges::count_if(features, isAdded) == features.Size();
}

/// `ends` are the connection points of the ends, where they have one; an end that has one is connected.
HRESULT AddSymbolsAndFreeEnds(ZemIOrvRouteAccess& route, const ZemBaseUnknown_var (&ends)[2], Zem2DBagRep& bag)
{
    ZemListValZemBaseUnknown_var symbols;
    ORV_CHECK_CALL(route.GetSymbolsOnRoute(symbols), E_UNEXPECTED);
    if (!BuildTextReps(bag, symbols)) ORV_REPORT_FALSE("Failed to buildVisu for texts");
    // An end is drawn only when it has no connection point and the route does not call it
    // connected. A failure at the first end returns before the second is tried, and BuildRep then
    // skips the constraints too.
    if (!ends[0] && !route.IsExtremityAConnected()) ORV_PASS_FAILURE(AddRepOf(route.GetExtremityA(), bag));
    if (!ends[1] && !route.IsExtremityBConnected()) ORV_PASS_FAILURE(AddRepOf(route.GetExtremityB(), bag));
    return S_OK;
}

void AddConstraints(const ZemBaseUnknown_var& route, Zem2DBagRep& bag)
{
    int version = 0;
    // A view whose version cannot be read, or is older than automatic routes, shows its routes
    // without constraints.
    if (FAILED(ForwardChecked(ViewOf(route).Get(), &ZemIOrvVersion::GetVersion, version))) return;
    if (version < ZemIOrvVersion::kAutomaticRoutes) return;

    ZemListValZemBaseUnknown_var constraints;
    if (FAILED(ForwardChecked(route.Get(), &ZemIOrvRouteConstraintManagerAccess::GetConstraints, constraints))) return;
    if (!BuildTextReps(bag, constraints)) ORV_REPORT_FALSE("Failed to buildVisu for constraints");
}

} // namespace

ZemRepPtr ZemOrvRouteVisuAdapter::BuildRep()
{
    // Cleared before the first early return, so that a build that fails does not leave the line of
    // the former rep to be restyled.
    _lineRep.reset();
    const ZemIOrvRouteDescriptionAccess_var description = this;
    ORV_CHECK_HANDLE(description, NewBag());
    // The bag undoes the scale of the view: at a view scale of 0.5 its matrix enlarges by 2.
    const BagPtr bag = NewBag({ZemMath2x2Matrix::Scaling(1 / ViewScaleOf(this)), {}});

    ZemListValZemMathPoint2D points;
    if (FAILED(ReadPolyline(description, points))) return nullptr;
    const ZemIOrvRouteAccess_var route = this;
    ORV_CHECK_HANDLE(route, bag);

    const auto line = std::make_shared<Zem2DCustomRep>();
    if (description->GetVisuRepresentation() == OrvVisuRepresentation::Bezier) {
        if (FAILED(DrawSmoothedLine(points, *line))) return nullptr;
    } else if (FAILED(DrawLineWithGaps(route, points, LineAttributes(), *line))) {
        // Nothing has been added to the bag yet, so a failure here gives a rep without line,
        // symbols or ends, whereas a failed smoothing gives no rep at all.
        return bag;
    }
    const ZemBaseUnknown_var ends[] = {route->GetExtremityAConnectionPoint(), route->GetExtremityBConnectionPoint()};
    // A stub leads from the first or the last point of the route; without them the drawing stops here.
    ORV_CHECK(!points.IsEmpty() || std::ranges::none_of(ends, IsStacked), bag);
    // A line without items is not added, and _lineRep then stays empty; the symbols and ends are
    // still drawn.
    if (!line->GetItems().empty()) {
        DrawStub(ends[0], points.First(), *line);
        DrawStub(ends[1], points.Last(), *line);
        AddLine(line, points, *bag);
    }

    // A failure here costs the constraints but not the rep: the bag is returned with what it has
    // received so far.
    if (SUCCEEDED(AddSymbolsAndFreeEnds(*route, ends, *bag)) && OrvSwitches::kShowRouteConstraints)
        AddConstraints(route, *bag);
    return bag;
}

void ZemOrvRouteVisuAdapter::AddLine(std::shared_ptr<Zem2DCustomRep> line, const ZemListValZemMathPoint2D& points,
                                     Zem2DBagRep& bag)
{
    line->SetBoundingElement(ZemMathBox2D::Around(points));
    line->SetInheritanceMode(ZemInheritLineLook);
    // The weak reference must be taken before the move in the next line, which leaves the pointer
    // empty.
    _lineRep = line;
    bag.AddChild(std::move(line));
}

void ZemOrvRouteVisuAdapter::UnreferenceRep()
{
    ZemExtIVisu::UnreferenceRep();
    _lineRep.reset();
}

void ZemOrvRouteVisuAdapter::SetGraphicAttribut()
{
    ZemExtIVisu::SetGraphicAttribut();
    // The lock fails once the line has been destroyed with its bag, and a line that is still alive
    // counts only while there is a current rep.
    if (const ZemRepPtr line = _lineRep.lock(); line && GetRep()) ApplyGraphicProperties(this, *line);
}

HRESULT ZemOrvRouteVisuAdapter::DecodeGraphic(const ZemPickPath& pickPath, ZemPathElement& picked)
{
    if (OrvSwitches::kEditorPicking) return ZemExtIVisu::DecodeGraphic(pickPath, picked);

    const ZemIOrvRouteAccess_var route = this;
    ORV_CHECK_HANDLE(route, E_UNEXPECTED);
    ZemListValZemBaseUnknown_var pickables;
    ORV_CHECK_CALL(route->GetSymbolsOnRoute(pickables), E_UNEXPECTED);
    // Both ends are required, connected or not: a missing one fails the whole pick, even a pick on
    // a symbol.
    for (const ZemIOrvPort_var& end : {route->GetExtremityA(), route->GetExtremityB()}) {
        ORV_CHECK_HANDLE(end, E_UNEXPECTED);
        pickables.Append(end);
    }

    const ZemRep* next = NextRepOf(pickPath);
    ORV_CHECK_POINTER(next, E_UNEXPECTED);
    // When the next rep belongs to none of the pickables, S_OK is answered without adding anything
    // to the picked path.
    return pickables.Contains(next->GetIdentificator().GetId()) ? PassPickOn(pickPath, picked) : S_OK;
}
