#include "ZemEOrvRouteBuilder.h"

#include "ZemIOrvAuthViewsContainer.h"
#include "ZemIOrvPortAccess.h"
#include "ZemIOrvRoute.h"
#include "ZemIOrvRouteDescriptionAccess.h"
#include "ZemIOrvRouteFactory.h"
#include "ZemISpecObject.h"
#include "ZemOrvChecks.h"
#include "ZemOrvFreeExtremityInfo.h"
#include "ZemOrvPortExtremityInfo.h"
#include "ZemOrvRouteBuilderFacade.h"
#include "ZemRegistration.h"
#include "building/ConstraintLines.h"
#include "building/Obstacles.h"
#include "building/Rebuilding.h"
#include "building/SymbolBoxes.h"
#include "building/ViewContext.h"
#include "services/EndGeometry.h"
#include "services/Polylines.h"
#include "support/Views.h"

#include <algorithm>
#include <optional>
#include <variant>
#include <vector>

namespace {

using Information = ZemOrvRouteExtremityInformation;
using Points = ZemListValZemMathPoint2D;

/// The port of the older kind that an end is linked to. A newer port is linked through a connection point.
ZemIOrvPortAccess_var OldPortAt(const RouteEnd& end)
{
    return end.GetConnectionPoint();
}

/// The information about one end: the caller's, or one that the builder has made and owns.
class Extremity {
public:
    explicit operator bool() const { return _information != nullptr; }
    const Information& operator*() const { return *_information; }
    const Information* operator->() const { return _information; }

    void Borrow(const Information* information)
    {
        _owned = {};
        _information = information;
    }

    /// Whether it was taken from a route, for that route alone.
    bool IsTakenFromRoute() const { return !std::holds_alternative<std::monostate>(_owned); }

    void ForgetIfTakenFromRoute()
    {
        if (IsTakenFromRoute()) *this = {};
    }

    /// An end on a connection point counts as free: storing the route then leaves its connection as it is.
    void Describe(const RouteEnd& end)
    {
        if (const ZemIOrvPort_var port = OldPortAt(end)) {
            _information = &_owned.emplace<ZemOrvPortExtremityInfo>(port);
            return;
        }
        ZemMathPoint2D position;
        ZemMathVector2D direction;
        ReadPositionInView(end, position);
        ReadDirectionInView(end, direction);
        _information = &_owned.emplace<ZemOrvFreeExtremityInfo>(position, direction);
    }

private:
    const Information* _information = nullptr;
    std::variant<std::monostate, ZemOrvFreeExtremityInfo, ZemOrvPortExtremityInfo> _owned;
};

struct Preview {
    Points path;
    bool meetsAllLines = false;
    bool followsLinesOfRoute = false; ///< Those taken from the route being rebuilt, while it was there.
};

using KnownBoxes = std::vector<std::shared_ptr<const SymbolBounds>>;

/// The symbols of the view that a preview goes round, ready for the router: the obstacles that the view keeps of them,
/// when it does. Otherwise a builder keeps its own from one preview to the next, while the boxes that the view keeps
/// of its symbols stay the same objects: those are replaced, never changed, when a symbol changes, and holding them
/// keeps their places from being taken by others.
class SymbolsToAvoid {
public:
    /// Reads the routing values and the box of each symbol of `view`, in the view's order: S_OK when `boxes` are
    /// those that the view keeps, S_FALSE when they are `read`, which a view that keeps nothing reads anew each time.
    /// E_UNEXPECTED, with a report, when one of them cannot be read.
    static HRESULT Read(const ZemBaseUnknown_var& view, RoutingValues& values, KnownBoxes& read,
                        const KnownBoxes*& boxes)
    {
        ORV_PASS_FAILURE(ReadRoutingValues(view, values));
        ViewContext* context = ViewContext::Of(view);
        // With the margin that rebuilding a route uses, so that both share what the view keeps.
        if (context)
            if (const HRESULT kept = context->ReadAllBoxes(values.SymbolMargin(), boxes); kept != S_FALSE) return kept;
        ZemListValZemBaseUnknown_var symbols;
        ORV_PASS_FAILURE(context ? context->ReadSymbols(symbols) : ReadSymbolsOfView(view, symbols));
        read.assign(static_cast<std::size_t>(symbols.Size()), nullptr);
        for (int position = 1; position <= symbols.Size(); ++position) {
            std::shared_ptr<const SymbolBounds>& box = read[position - 1];
            if (context) {
                ORV_PASS_FAILURE(context->ReadBox(symbols[position], values.SymbolMargin(), box));
                continue;
            }
            auto fresh = std::make_shared<SymbolBounds>();
            ORV_PASS_FAILURE(fresh->box.Read(symbols[position]));
            box = std::move(fresh);
        }
        boxes = &read;
        return S_FALSE;
    }

    /// The facade around the symbols of `view`, made again only when some of them have changed or after `Release`.
    HRESULT Prepare(const ZemBaseUnknown_var& view, ZemOrvRouteBuilderFacade*& prepared)
    {
        RoutingValues values;
        KnownBoxes read;
        const KnownBoxes* boxes = nullptr;
        const HRESULT outcome = Read(view, values, read, boxes);
        ORV_PASS_FAILURE(outcome);
        const bool areKept = outcome == S_OK;
        if (const auto shared = areKept ? SharedObstacles(view, values, *boxes) : nullptr) {
            if (shared != _shared || !IsSame(values, _values)) {
                StartAfresh(values);
                _facade.AvoidObstaclesOf(shared);
                _shared = shared;
            }
            prepared = &_facade;
            return S_OK;
        }
        if (_shared || !_isKept || !areKept || *boxes != _boxes || !IsSame(values, _values)) {
            _shared = nullptr;
            StartAfresh(values);
            for (const auto& bounds : *boxes) _facade.AddElementToAvoid(bounds->box.Outline());
            if (areKept) _boxes = *boxes;
            _isKept = areKept;
        }
        prepared = &_facade;
        return S_OK;
    }

    /// Lets go of the obstacles shared with the view once a preview is made: the view changes them in place for the
    /// next edit while nobody else holds them, and making the facade around them again costs next to nothing.
    void Release()
    {
        if (!_shared) return;
        _facade = {};
        _shared = nullptr;
    }

private:
    /// A facade that keeps its obstacles ready, at those values, around no symbol yet.
    void StartAfresh(const RoutingValues& values)
    {
        _isKept = false;
        _boxes.clear();
        _values = values;
        _facade = {};
        _facade.KeepObstaclesReady();
        _facade.InitRoutingProperties(values.boxClearance, values.routeWidth, values.extremityClearance);
    }

    /// The obstacles that the view keeps for routers, when it keeps `boxes` themselves in that order; else null.
    static std::shared_ptr<const ZemOrvAutomaticRouting>
    SharedObstacles(const ZemBaseUnknown_var& view, const RoutingValues& values, const KnownBoxes& boxes)
    {
        ViewContext* context = ViewContext::Of(view);
        std::shared_ptr<const SymbolBoxes> kept;
        if (!context || context->KeptBoxes(values.SymbolMargin(), kept) != S_OK ||
            !context->KeepsBoxesAsRead(*kept, boxes))
            return nullptr;
        return kept->Obstacles(values.boxClearance, values.routeWidth);
    }

    static bool IsSame(const RoutingValues& first, const RoutingValues& second)
    {
        return first.routeWidth == second.routeWidth && first.extremityClearance == second.extremityClearance &&
               first.boxClearance == second.boxClearance;
    }

    ZemOrvRouteBuilderFacade _facade;
    /// The obstacles that `_facade` shares with the view, at `_values`; null when it holds boxes of its own.
    std::shared_ptr<const ZemOrvAutomaticRouting> _shared;
    bool _isKept = false; ///< Whether `_facade` holds `_boxes` at `_values`, as the view keeps them, to serve again.
    KnownBoxes _boxes;    ///< In the order of the view's symbols.
    RoutingValues _values;
};

/// The builder's lines are in view coordinates, as its ends are; a route keeps its guide lines divided by the view
/// scale, as it keeps its free ends and inner points.
ConstraintLines InView(ConstraintLines stored, double viewScale)
{
    for (ConstraintLine& line : stored) line.origin = line.origin * viewScale;
    return stored;
}

ConstraintLines AsStored(ConstraintLines inView, double viewScale)
{
    for (ConstraintLine& line : inView) line.origin = line.origin / viewScale;
    return inView;
}

/// Whether a route of the view can keep the lines: in a view of a scale below 1, a line far out that the view holds is
/// kept beyond the largest number. Once the route is made or taken apart, refusing them would leave it half stored.
bool CanKeep(const ConstraintLines& stored, const ZemBaseUnknown_var& viewRoot)
{
    const ZemMathTransformation2D frame = FrameOfMembersInView(viewRoot);
    return std::ranges::all_of(stored, [&](const ConstraintLine& line) { return FitsInView(frame, line.origin); });
}

/// A free end without a direction takes that of the path.
bool TakesDirectionOfPath(const Information& end)
{
    return !end.IsAPort() && end.GetDir() == ZemMathVector2D{};
}

/// A port that has been deleted, or whose document has closed, has no place in the view: a path to it would run to
/// the origin.
bool IsOnPortThatIsGone(const Information& end)
{
    const ZemISpecObject_var port = end.IsAPort() ? end.GetPort() : nullptr;
    return port && port->IsDeleted();
}

/// A port of a symbol reference, or of a symbol of another view or document, stands in another frame than the view's:
/// a path to it would run to where it would stand in this view, and a route to it would be that of two views.
bool IsOnPortOfAnotherView(const Information& end, const ZemBaseUnknown_var& viewRoot)
{
    const ZemBaseUnknown_var port = end.IsAPort() ? end.GetPort() : nullptr;
    return port && ViewOf(port) != viewRoot;
}

/// There is a preview when an end takes the direction of the path. The factory places the ends where a route keeps
/// them, in view coordinates divided by the view scale.
ZemIOrvRoute_var CreateFreeRoute(const ZemIOrvRouteFactory_var& factory, const Information& start,
                                 const Information& end, const std::optional<Preview>& preview, double viewScale)
{
    ORV_CHECK_HANDLE(factory, {});
    const auto directionOf = [&](const Information& extremity, int first, int second) {
        if (!TakesDirectionOfPath(extremity)) return extremity.GetDir();
        return preview->path[second] - preview->path[first];
    };
    const int last = preview ? preview->path.Size() : 0;
    return factory->CreateRoute(start.GetPos() / viewScale, directionOf(start, 1, 2), end.GetPos() / viewScale,
                                directionOf(end, last, last - 1));
}

/// The main connection point of the port that an end is given, or null for a free end. A point that is gone takes no
/// link, so it is refused here, before an end is taken off the point it is on.
HRESULT FindPointToConnect(const Information& information, ZemIOrvConnectionPointAccess_var& point)
{
    point = nullptr;
    if (!information.IsAPort()) return S_OK;
    const ZemIOrvPortAccess_var port = information.GetPort();
    ORV_CHECK_HANDLE(port, E_UNEXPECTED);
    ORV_CHECK_CALL(port->GetConnectionPoint(point), E_UNEXPECTED);
    const ZemISpecObject_var feature = point;
    ORV_CHECK_HANDLE(feature, E_UNEXPECTED);
    ORV_CHECK(!feature->IsDeleted(), E_UNEXPECTED);
    // The route leaves the box of the port's symbol, which the free end of another route does not have.
    SymbolBox owner;
    return owner.Read(port->GetOwner());
}

/// Puts an end on the main connection point of its port, if it has one, and lets it follow that point's direction.
HRESULT ConnectToPort(const RouteEnd& end, const Information& information,
                      const ZemIOrvConnectionPointAccess_var& mainPoint)
{
    if (!mainPoint) return S_OK;
    if (end.GetConnectionPoint() != mainPoint) {
        ORV_CHECK_CALL(end.Disconnect(), E_UNEXPECTED);
        const ZemIOrvPortAccess_var port = information.GetPort();
        ORV_CHECK_CALL(end.Connect(port), E_UNEXPECTED);
    }
    ORV_CHECK_CALL(end.ResetOrientation(), E_UNEXPECTED);
    return S_OK;
}

} // namespace

/// The route that is being drawn.
struct ZemEOrvRouteBuilder::Draft {
    Extremity start;
    Extremity end;
    ConstraintLines lines;
    std::vector<bool> isLineOfRoute; ///< For each of `lines`, whether it was taken from the route being rebuilt.
    ZemISpecObject_var routeBeingRebuilt;
    std::optional<Preview> preview; ///< Nothing while the path is to be computed.
    SymbolsToAvoid symbols;

    /// A route that has been deleted meanwhile must not block the builder for good.
    bool IsRebuilding() const { return routeBeingRebuilt && !routeBeingRebuilt->IsDeleted(); }

    /// The ends taken from a route serve that route only: a route made anew between them would lie on the connection
    /// points of the route that is gone, looking joined to its ports without being linked there.
    bool HasEndsOfRouteThatIsGone() const
    {
        return !IsRebuilding() && (start.IsTakenFromRoute() || end.IsTakenFromRoute());
    }

    /// The lines that the path follows. Those taken from a route serve that route only, and go with it when it is gone:
    /// a new route drawn from the ends given anew follows the lines given since.
    ConstraintLines LinesToFollow() const
    {
        if (!routeBeingRebuilt || IsRebuilding()) return lines;
        ConstraintLines given;
        for (int position = 1; position <= lines.Size(); ++position)
            if (!isLineOfRoute[static_cast<std::size_t>(position) - 1]) given.Append(lines[position]);
        return given;
    }

    /// Drops what was taken from a route, and the lines, so that the next route is drawn from the ends given anew.
    void ForgetRouteTakenUp()
    {
        start.ForgetIfTakenFromRoute();
        end.ForgetIfTakenFromRoute();
        lines.RemoveAll();
        isLineOfRoute.clear();
        routeBeingRebuilt = nullptr;
        preview.reset();
    }

    HRESULT Set(Extremity& extremity, const Information* information)
    {
        ORV_CHECK_POINTER(information, E_UNEXPECTED);
        extremity.Borrow(information);
        preview.reset();
        return S_OK;
    }

    HRESULT CheckEnds(const ZemBaseUnknown_var& view) const
    {
        ORV_CHECK_POINTER(start && end, E_UNEXPECTED);
        ORV_CHECK(!IsOnPortThatIsGone(*start) && !IsOnPortThatIsGone(*end), E_UNEXPECTED);
        const ZemIOrvAuthViewsContainer_var container = view;
        ORV_CHECK_HANDLE(container, E_UNEXPECTED);
        const ZemBaseUnknown_var root = container->GetViewRoot();
        ORV_CHECK(!IsOnPortOfAnotherView(*start, root) && !IsOnPortOfAnotherView(*end, root), E_UNEXPECTED);
        ORV_CHECK(IsFinite(start->GetPos()) && IsFinite(end->GetPos()) && IsFinite(start->GetDir()) &&
                      IsFinite(end->GetDir()),
                  E_UNEXPECTED);
        return S_OK;
    }

    /// A path that followed the lines of a route taken up is shown no longer once the route is gone, nor one that left
    /// them out once the route is back.
    bool HasPreview() const { return preview && preview->followsLinesOfRoute == IsRebuilding(); }

    HRESULT UpdatePreview(const ZemBaseUnknown_var& view)
    {
        if (HasPreview()) return S_OK;
        ORV_PASS_FAILURE(CheckEnds(view));
        const ZemMathPoint2D from = start->GetPos();
        const ZemMathPoint2D to = end->GetPos();

        ZemOrvRouteBuilderFacade* facade = nullptr;
        ORV_PASS_FAILURE(symbols.Prepare(view, facade));
        const ConstraintLines followed = LinesToFollow();
        facade->BuildRoute(from, start->GetDir(), to, end->GetDir(), OriginsOf(followed), DirectionsOf(followed));
        // Without a path the facade still holds that of an earlier preview.
        ZemRawColldouble description;
        ZemRawCollint mapping;
        if (facade->HasFoundPath()) {
            facade->GetRouteDescription(description);
            facade->GetConstraintMapping(mapping);
        }
        symbols.Release();

        preview = {.path = PolylineBetween(from, description, to),
                   .meetsAllLines =
                       mapping.Size() == followed.Size() && !mapping.Contains(ZemOrvRouteBuilderFacade::kMissesPath),
                   .followsLinesOfRoute = IsRebuilding()};
        return S_OK;
    }

    /// What storing the draft needs, checked before anything is written: ends that are set and finite, and symbols
    /// whose boxes can all be read, as a preview reads them. The path itself, which the route builds anew among the
    /// routes of the view, is only needed for the direction of a free end of a new route.
    HRESULT CheckBeforeStoring(const ZemBaseUnknown_var& view)
    {
        if (HasPreview()) return S_OK;
        ORV_PASS_FAILURE(CheckEnds(view));
        if (!IsRebuilding() && (TakesDirectionOfPath(*start) || TakesDirectionOfPath(*end))) return UpdatePreview(view);
        RoutingValues values;
        KnownBoxes read;
        const KnownBoxes* boxes = nullptr;
        const HRESULT outcome = SymbolsToAvoid::Read(view, values, read, boxes);
        return FAILED(outcome) ? outcome : S_OK;
    }

    /// The points that the ends of the draft go to, both found before either end of a route is moved.
    struct EndPoints {
        ZemIOrvConnectionPointAccess_var start;
        ZemIOrvConnectionPointAccess_var end;
    };

    HRESULT FindPoints(EndPoints& points) const
    {
        ORV_PASS_FAILURE(FindPointToConnect(*start, points.start));
        return FindPointToConnect(*end, points.end);
    }

    /// Gives a route the ports of the draft, its lines as the route keeps them, and its path.
    HRESULT StoreIn(const ZemBaseUnknown_var& route, const EndPoints& points, const ZemBaseUnknown_var& viewRoot,
                    const ConstraintLines& storedLines) const
    {
        const ZemIOrvRouteDescriptionAccess_var description = route;
        ORV_CHECK_HANDLE(description, E_UNEXPECTED);
        ORV_PASS_FAILURE(ConnectToPort(RouteEnd::A(route), *start, points.start));
        ORV_PASS_FAILURE(ConnectToPort(RouteEnd::B(route), *end, points.end));
        ORV_CHECK_CALL(description->SetVisuMode(OrvVisuMode::Automatic), E_UNEXPECTED);
        ORV_PASS_FAILURE(ReplaceConstraints(route, storedLines));
        return RebuildRouteInView(viewRoot, route);
    }
};

ZemEOrvRouteBuilder::ZemEOrvRouteBuilder() : _draft{std::make_unique<Draft>()} {}

ZemEOrvRouteBuilder::~ZemEOrvRouteBuilder() = default;

HRESULT ZemEOrvRouteBuilder::SetStartExtremity(Information* extremity)
{
    return _draft->Set(_draft->start, extremity);
}

HRESULT ZemEOrvRouteBuilder::SetEndExtremity(Information* extremity)
{
    return _draft->Set(_draft->end, extremity);
}

HRESULT ZemEOrvRouteBuilder::AddLineConstraint(const ZemMathLine2D& line, int position)
{
    const int behindLast = _draft->lines.Size() + 1;
    ORV_CHECK(IsAlongAxis(line.GetDirection()) && IsFinite(line.GetOrigin()), E_INVALIDARG);
    ORV_CHECK(0 <= position && position <= behindLast, E_UNEXPECTED);
    const int inserted = position == 0 ? behindLast : position;
    _draft->lines.InsertAt(inserted, {line.GetOrigin(), line.GetDirection()});
    _draft->isLineOfRoute.insert(_draft->isLineOfRoute.begin() + (inserted - 1), false);
    _draft->preview.reset();
    return S_OK;
}

HRESULT ZemEOrvRouteBuilder::RemoveLineConstraint(int position)
{
    ORV_CHECK(_draft->lines.HasPosition(position), E_UNEXPECTED);
    _draft->lines.RemovePosition(position);
    _draft->isLineOfRoute.erase(_draft->isLineOfRoute.begin() + (position - 1));
    _draft->preview.reset();
    return S_OK;
}

HRESULT ZemEOrvRouteBuilder::InitFromRoute(const ZemBaseUnknown_var& route)
{
    ORV_CHECK(!_draft->IsRebuilding(), E_UNEXPECTED);
    const ZemISpecObject_var feature = ZemIOrvRouteDescriptionAccess_var{route};
    ORV_CHECK_HANDLE(feature, E_UNEXPECTED);
    ORV_CHECK(!feature->IsDeleted(), E_UNEXPECTED);
    // Another view would rebuild the route among its own symbols, and keep its lines at its own scale.
    const ZemIOrvAuthViewsContainer_var view = this;
    ORV_CHECK_HANDLE(view, E_UNEXPECTED);
    ORV_CHECK(ViewOf(route) == view->GetViewRoot(), E_UNEXPECTED);
    const RouteEnd start = RouteEnd::A(route);
    const RouteEnd end = RouteEnd::B(route);
    if (OldPortAt(start) && OldPortAt(end)) return S_FALSE;

    ConstraintLines lines;
    ORV_PASS_FAILURE(ReadConstraintLines(route, lines));
    double viewScale = 1;
    ORV_PASS_FAILURE(ReadScaleOfView(this, viewScale));
    _draft->lines = InView(std::move(lines), viewScale);
    _draft->isLineOfRoute.assign(static_cast<std::size_t>(_draft->lines.Size()), true);
    _draft->start.Describe(start);
    _draft->end.Describe(end);
    _draft->routeBeingRebuilt = feature;
    _draft->preview.reset();
    return S_OK;
}

HRESULT ZemEOrvRouteBuilder::GetRoutePath(Points& points)
{
    unsigned char constraintStatus = kAllLinesMet;
    return ComputeAutomaticPath(points, constraintStatus);
}

HRESULT ZemEOrvRouteBuilder::ComputeAutomaticPath(Points& points, unsigned char& constraintStatus)
{
    points.RemoveAll();
    ORV_PASS_FAILURE(_draft->UpdatePreview(this));
    points = _draft->preview->path;
    constraintStatus = _draft->preview->meetsAllLines ? kAllLinesMet : kLineMissed;
    return S_OK;
}

ZemIOrvRoute_var ZemEOrvRouteBuilder::CreateRoute()
{
    const ZemIOrvAuthViewsContainer_var view = this;
    ORV_CHECK_HANDLE(view, {});
    const ZemBaseUnknown_var root = view->GetViewRoot();
    Draft& draft = *_draft;
    const bool isOnRouteThatIsGone = draft.HasEndsOfRouteThatIsGone();
    if (isOnRouteThatIsGone) draft.ForgetRouteTakenUp();
    ORV_CHECK(!isOnRouteThatIsGone, {});
    if (FAILED(CheckTakesAutomaticRoutes(root)) || FAILED(draft.CheckBeforeStoring(view))) return {};

    Draft::EndPoints points;
    double viewScale = 1;
    if (FAILED(ReadScaleOfView(root, viewScale)) || FAILED(draft.FindPoints(points))) return {};
    const ConstraintLines storedLines = AsStored(draft.LinesToFollow(), viewScale);
    ORV_CHECK(CanKeep(storedLines, root), {});
    const ZemIOrvRoute_var route = draft.IsRebuilding()
                                       ? ZemIOrvRoute_var{draft.routeBeingRebuilt}
                                       : CreateFreeRoute(view, *draft.start, *draft.end, draft.preview, viewScale);
    if (!route) return {}; // The factory has reported why.
    const HRESULT stored = draft.StoreIn(route, points, root, storedLines);
    if (FAILED(stored)) return {};
    _creationOutcome = stored;
    draft.ForgetRouteTakenUp();
    return route;
}

HRESULT ZemEOrvRouteBuilder::GetCreationOutcome() const
{
    return _creationOutcome;
}

ZEM_REGISTER_BOA(ZemEOrvRouteBuilder, ZemIOrvRouteBuilder, DataExtension, "WYLMemORVView");
