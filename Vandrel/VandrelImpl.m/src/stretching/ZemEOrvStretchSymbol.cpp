#include "ZemIGphAttrAccess.h"
#include "ZemIOrvApplicativeDataOwner.h"
#include "ZemIOrvRepresentationAccess.h"
#include "ZemIOrvStretchBehaviorManager.h"
#include "ZemIOrvVersion.h"
#include "ZemOrvChecks.h"
#include "ZemOrvSymbolStretchServices.h"
#include "ZemOrvViewPositioningServices.h"
#include "ZemRegistration.h"
#include "ZemTamFeatureServices.h"
#include "ZemTamPositioningToolbox.h"
#include "ports/Neighbours.h"
#include "representations/Representations.h"
#include "stretching/ShrinkCheck.h"
#include "stretching/StretchTrace.h"
#include "support/Switches.h"
#include "support/Views.h"

namespace {

using Services = ZemOrvSymbolStretchServices;

/// One stretch of one symbol. Each way of stretching answers S_FALSE, with nothing changed, when it cannot be made.
class SymbolStretch {
public:
    /// `value` is in the symbol's own units.
    SymbolStretch(ZemIOrvSymbolAccess_var symbol, OrvStretchArea area, double value)
        : _symbol{std::move(symbol)}, _area{area}, _value{value}, _behavior{_symbol->GetStretchableAreaBehavior()}
    {
    }

    HRESULT Run()
    {
        ZemListValZemBaseUnknown_var shapes;
        ORV_PASS_FAILURE(CollectShapesToStretch(shapes));
        const auto formerEdge = FixedEdge();

        const HRESULT result = shapes.IsEmpty() ? Scale() : MoveBoundary(shapes);
        if (result != S_OK) return result;
        if (OriginFollows()) ORV_PASS_FAILURE(PutEdgeBack(formerEdge));
        ZemTamModelerUndoRedoServices::DispatchTamModificationEvent(_symbol);
        return S_OK;
    }

private:
    /// There are none when the symbol itself does not stretch along the axis of the area.
    HRESULT CollectShapesToStretch(ZemListValZemBaseUnknown_var& shapes) const
    {
        ZemListValZemBaseUnknown_var geometries;
        ORV_CHECK_CALL(_symbol->GetGeometries(geometries), E_UNEXPECTED);
        ORV_CHECK_HANDLE(ZemIOrvStretchableComponent_var{_symbol}, E_UNEXPECTED);
        if (!Services::RetrieveStretchableShapesFromDirection(_area, {_symbol}).IsEmpty())
            shapes = Services::RetrieveStretchableShapesFromDirection(_area,
                                                                      Services::RetrieveStretchableShapes(geometries));
        return S_OK;
    }

    /// Whether the symbol's origin moves with its contents, so that they are refocused on it and it is shifted.
    bool OriginFollows() const { return _behavior == kZoneScales || (_behavior == kZoneStays && !_isOriginBetween); }

    HRESULT MoveBoundary(const ZemListValZemBaseUnknown_var& shapes)
    {
        ZemMathLine2D topRight, bottomLeft;
        ORV_CHECK_CALL(Services::ComputeStetchBoundariesLineFromArea(shapes, _area, topRight, bottomLeft),
                       E_UNEXPECTED);
        ZemOrvStretchMediator mediator{_area, _value, topRight, bottomLeft, _behavior};
        _isOriginBetween = mediator.IsPointBetweenBoundaries({0, 0}, false);
        TraceBoundaries(topRight.GetOrigin(), bottomLeft.GetOrigin());

        const HRESULT allowed = _value < 0 ? LimitShrink(*_symbol, mediator) : S_OK;
        if (allowed == S_FALSE) TraceStretch("%s*** error after iValue calculation, iValue>0 *** \n");
        if (allowed != S_OK) return allowed;
        mediator.GetStretchValue(_value);

        TraceStretch("%s isAxisSystemBeetweenBoundaries : %d \n", _isOriginBetween);
        ORV_PASS_FAILURE(ComputeSymbolEdgeLine(mediator));
        ORV_PASS_FAILURE(CheckOriginCanFollow());
        return StretchComponents(mediator);
    }

    /// A view that spreads changes refuses a move of a symbol whose joined symbols stand in a ring, or are joined
    /// twice; where the origin follows the stretch, that is known before the shapes are stretched.
    HRESULT CheckOriginCanFollow() const
    {
        const ZemBaseUnknown_var view = ViewOf(_symbol);
        if (!OriginFollows() || !view || VersionOfView(view) < ZemIOrvVersion::kAutomaticRoutes) return S_OK;
        ORV_CHECK(!CarriesARing(_symbol), E_UNEXPECTED);
        return S_OK;
    }

    static void TraceBoundaries(const ZemMathPoint2D& topRight, const ZemMathPoint2D& bottomLeft)
    {
        TraceStretch("%s *******  bottom-left boundarie position is : (%f,%f) ******* \n", bottomLeft.x, bottomLeft.y);
        TraceStretch("%s *******  top-right   boundarie position is : (%f,%f) ******* \n", topRight.x, topRight.y);
    }

    /// Gives the mediator the edge that stays, and the factor by which the whole symbol grows.
    HRESULT ComputeSymbolEdgeLine(ZemOrvStretchMediator& mediator) const
    {
        const ZemIOrvRepresentationAccess_var representation = MainRepresentationOf(_symbol);
        if (!representation) return E_UNEXPECTED;
        ZemMathBox2D box;
        representation->GetBoundingBoxLimits(box.low.x, box.high.x, box.low.y, box.high.y, true);

        const double extent = box.high.*CoordinateOf(_area) - box.low.*CoordinateOf(_area);
        const bool isVertical = DirectionOf(_area) == OrvStretchDirection::Vertical;
        mediator.SetSymbolRatio(GrowthOf(extent));
        mediator.SetSymbolEdgeLine(
            {MovesTopRight(_area) ? box.low : box.high, isVertical ? kHorizontalBoundary : kVerticalBoundary});
        return S_OK;
    }

    double GrowthOf(double extent) const { return extent == 0 ? 1 : (extent + _value) / extent; }

    HRESULT StretchComponents(ZemOrvStretchMediator& mediator) const
    {
        ZemListValZemBaseUnknown_var components;
        ORV_CHECK_CALL(_symbol->GetGeometries(components), E_UNEXPECTED);
        ORV_CHECK_CALL(_symbol->GetTexts(components), E_UNEXPECTED);
        components.AppendAll(_symbol->GetPorts());
        for (const ZemIOrvStretchBehaviorManager_var component : components)
            if (component) StretchComponent(*component, mediator);
        return S_OK;
    }

    void StretchComponent(ZemIOrvStretchBehaviorManager& component, ZemOrvStretchMediator& mediator) const
    {
        ORV_CHECK_CALL(component.Stretch(&mediator));
        if (OriginFollows()) ORV_CHECK_CALL(component.RefocusPosition(&mediator));
    }

    HRESULT Scale() const
    {
        double extent = 0;
        const bool isVertical = DirectionOf(_area) == OrvStretchDirection::Vertical;
        ORV_CHECK_CALL(isVertical ? _symbol->GetHeight(extent) : _symbol->GetWidth(extent), E_UNEXPECTED);

        // The size of a box includes the symbol's scale; a size from the graph metadata does not.
        double scale = 1;
        if (!HasGraphSize()) ORV_CHECK_CALL(_symbol->GetScale(scale), E_UNEXPECTED);
        const double factor = GrowthOf(extent / scale);
        if (factor <= 0) return S_FALSE;
        ORV_CHECK_CALL(_symbol->SetScale(factor), E_UNEXPECTED);
        return S_OK;
    }

    bool HasGraphSize() const
    {
        const ZemIOrvApplicativeDataOwner_var owner = _symbol;
        return owner && ZemIGphAttrAccess_var{owner->GetApplicativeMetadata()};
    }

    /// The two corners, in the parent's frame, of the edge opposite the stretched side.
    using Edge = std::pair<ZemMathPoint2D, ZemMathPoint2D>;

    Edge FixedEdge() const
    {
        ZemMathPoint2D lowerLeft, lowerRight, upperLeft, upperRight;
        _symbol->GetBoundingBox(lowerLeft, lowerRight, upperLeft, upperRight);
        switch (_area) {
        case OrvTopArea: return {lowerLeft, lowerRight};
        case OrvBottomArea: return {upperLeft, upperRight};
        case OrvRightArea: return {lowerLeft, upperLeft};
        default: return {lowerRight, upperRight};
        }
    }

    HRESULT PutEdgeBack(const Edge& former) const
    {
        const auto [start, end] = FixedEdge();
        ZemMathLine2D edge;
        const ZemMathPoint2D foot = SUCCEEDED(edge.Set(start, end)) ? edge.PointAt(edge.Project(former.first)) : start;
        const ZemMathVector2D shift = (former.first - foot) / ScaleOfPosition(_symbol);

        ZemMathPoint2D position;
        ORV_CHECK_CALL(_symbol->GetPosition(position), E_UNEXPECTED);
        ORV_CHECK_CALL(_symbol->SetPosition(position + shift), E_UNEXPECTED);
        return S_OK;
    }

    ZemIOrvSymbolAccess_var _symbol;
    OrvStretchArea _area;
    double _value;
    int _behavior;
    bool _isOriginBetween = false; ///< Of the boundaries; never, when the symbol is scaled.
};

/// Whether the view can take the side of a symbol's box that a stretch by `value`, in the symbol's own units, moves.
bool StretchFitsInView(const ZemIOrvSymbolAccess_var& symbol, OrvStretchArea area, double value,
                       const ZemMathTransformation2D& inView)
{
    const ZemIOrvRepresentationAccess_var representation = MainRepresentationOf(symbol);
    if (!representation) return true; // The stretch itself tells what is missing.
    ZemMathBox2D box;
    representation->GetBoundingBoxLimits(box.low.x, box.high.x, box.low.y, box.high.y, true);
    ZemMathPoint2D moved = MovesTopRight(area) ? box.high : box.low;
    moved.*CoordinateOf(area) += MovesTopRight(area) ? value : -value;
    return FitsInView(inView, moved);
}

} // namespace

/// Stretches a symbol by its boundaries where its shapes allow that, and otherwise scales it.
class ZemEOrvStretchSymbol final : public ZemIOrvStretchSymbol {
public:
    HRESULT Stretch(OrvStretchArea area, double value) override
    {
        const ZemTamTraAutoInOutAndIndent traceScope{kStretchTrace, "Stretch Symbol"};
        TraceStretch("%siValue = %f \n", value);
        ORV_CHECK(DirectionOf(area) != OrvStretchDirection::None, E_INVALIDARG);
        constexpr const char* kAreaLines[] = {"%sOrvTopArea\n", "%sOrvBottomArea\n", "%sOrvRightArea\n",
                                              "%sOrvLeftArea\n"};
        TraceStretch(kAreaLines[area - OrvTopArea]);

        ZemMathTransformation2D inView;
        ORV_CHECK_CALL(ZemOrvViewPositioningServices::RetrieveObjectMatrixInView(this, inView), E_UNEXPECTED);
        double scale = 1;
        ORV_CHECK_CALL(ZemTamPositioningToolbox::GetScaleX(inView, scale), E_UNEXPECTED);
        const ZemIOrvSymbolAccess_var symbol = this;
        ORV_CHECK_HANDLE(symbol, E_UNEXPECTED);
        ORV_CHECK(std::isfinite(value / scale) && StretchFitsInView(symbol, area, value / scale, inView), E_UNEXPECTED);
        if (OrvSwitches::kNoStretch) return S_OK;

        const HRESULT result = SymbolStretch{symbol, area, value / scale}.Run();
        if (SUCCEEDED(result)) TraceStretch(result == S_OK ? "%s S_OK " : "%s S_FALSE ");
        return result;
    }
};

ZEM_REGISTER_BOA(ZemEOrvStretchSymbol, ZemIOrvStretchSymbol, CodeExtension, "OrvSymbolInstance");
