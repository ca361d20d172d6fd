/*
 * Reads and edits the placement, size and contents of a symbol or port through the other
 * interfaces of the same object. An edit takes one of two ways. In a view that spreads changes,
 * the new value is written to the component and the change is then passed on to what is linked to
 * it; in other views, the change is expressed in the frame outside all groups and handed to
 * MoveOne. In a spreading view the checks come before the first write, so that a refused edit
 * leaves the placement as it was.
 */
#include "placement/ZemOrvComponentAccessAdapter.h"

#include "ZemIGphAttrAccess.h"
#include "ZemIOrvApplicativeDataOwner.h"
#include "ZemIOrvContextAccess.h"
#include "ZemIOrvExtremity.h"
#include "ZemIOrvGroup.h"
#include "ZemIOrvGroupable.h"
#include "ZemIOrvPort.h"
#include "ZemIOrvPortAccess.h"
#include "ZemIOrvSpreadTransformation.h"
#include "ZemIOrvSymbolAccess.h"
#include "ZemOrvSymbolServices.h"
#include "ZemOrvTransformationsToolbox.h"
#include "ZemOrvViewPositioningServices.h"
#include "ZemTamCoordConverter.h"
#include "ZemTamPositioningToolbox.h"
#include "ZemTamTolerances.h"
#include "moving/SingleMove.h"
#include "placement/BoxCorners.h"
#include "ports/Neighbours.h"
#include "representations/Representations.h"
#include "support/Features.h"
#include "support/Forwarding.h"
#include "support/Views.h"

namespace {

using Context = ZemIOrvContextAccess;
using Transformations = ZemOrvTransformationsToolbox;

const ZemAttributeName kWidth{"Gph_Width"};
const ZemAttributeName kHeight{"Gph_Height"};

// A shift is measured against this length in the view, not in the frame of the parent, so a scaled
// group does not alter what counts as a move.
constexpr double kSamePosition = ZemTamTolerances{}.GetTolerance(TamToleranceType::Distance);

/// The symbol that a component is, or of which it is a port; null for a port of a route.
ZemBaseUnknown_var SymbolBearing(const ZemBaseUnknown_var& component)
{
    if (ZemIOrvSymbolAccess_var{component}) return component;
    const ZemIOrvPortAccess_var port = component;
    const ZemBaseUnknown_var owner = port ? port->GetOwner() : nullptr;
    return ZemIOrvSymbolAccess_var{owner} ? owner : nullptr;
}

/// A document may link a symbol to what is no symbol, such as a port of a symbol reference, where an edit that carried
/// it along would stop after it had moved some of the others; such an edit is refused before it moves anything.
HRESULT CheckAreSymbols(const ZemListValZemBaseUnknown_var& carried)
{
    // The loop variable converts each entry to the symbol interface, so an entry of another kind
    // comes out null and ends the check.
    for (const ZemIOrvSymbolAccess_var symbol : carried) ORV_CHECK_HANDLE(symbol, E_UNEXPECTED);
    return S_OK;
}

/// A document may list among a symbol's ports what is no port, such as a route; an edit of the symbol in a view that
/// spreads it would rebuild the routes of its ports only after it had moved the symbol, and stop there.
HRESULT CheckArePorts(const ZemIOrvSymbolAccess_var& symbol)
{
    for (const ZemIOrvPort_var port : symbol->GetPorts()) ORV_CHECK_HANDLE(port, E_UNEXPECTED);
    return S_OK;
}

/// What an edit of a symbol, or of a port, carries along: the symbols linked to the symbol, or those beyond each
/// symbol that the port moves.
ZemListValZemBaseUnknown_var CollectCarried(const ZemBaseUnknown_var& component)
{
    if (ZemIOrvSymbolAccess_var{component}) return CollectConnectedSymbols(component);
    ZemListValZemBaseUnknown_var carried;
    const ZemIOrvPortAccess_var port = component;
    // A port that is an extremity carries nothing along, and neither does a component that is
    // neither symbol nor port; both give an empty list.
    if (!port || ZemIOrvExtremity_var{port}) return carried;
    ZemListValZemBaseUnknown_var linkedPorts;
    CollectLinkedPorts(port, linkedPorts);
    // Entries that are no ports, and ports whose owner is no symbol, are passed over. What is
    // found beyond the different neighbours gathers in one list.
    for (const ZemIOrvPortAccess_var linked : linkedPorts)
        if (const ZemBaseUnknown_var neighbour = linked ? linked->GetOwner() : nullptr;
            ZemIOrvSymbolAccess_var{neighbour})
            ZemOrvSymbolServices::RetrieveConnectedComponents(neighbour, port, carried);
    return carried;
}

/// A mirrored frame sees every turn the other way round.
double TurnSeenThrough(const ZemMathTransformation2D& frame, double radians)
{
    // A negative determinant means that the frame mirrors. Through a mirror on one axis, a turn of
    // 30 degrees becomes one of -30 degrees; a frame that only turns, shifts or scales evenly
    // leaves it at 30.
    return frame.GetMatrix().Determinant() < 0 ? -radians : radians;
}

} // namespace

HRESULT ZemOrvComponentAccessAdapter::GetTransformation(ZemMathTransformation2D& placement)
{
    const ZemIOrvContextAccess_var context = this;
    ORV_CHECK_HANDLE(context, E_UNEXPECTED);
    placement = context->GetTransformation();
    return S_OK;
}

HRESULT ZemOrvComponentAccessAdapter::GetPosition(ZemMathPoint2D& position)
{
    return ForwardChecked(this, &Context::GetTranslation, position.x, position.y);
}

HRESULT ZemOrvComponentAccessAdapter::SetPosition(const ZemMathPoint2D& position)
{
    ZemMathTransformation2D placement;
    ZemMathTransformation2D parentInView;
    ORV_PASS_FAILURE(GetTransformation(placement));
    ORV_PASS_FAILURE(RetrieveParentFrameInView(this, parentInView));
    // The trial placement keeps the present axes and replaces only the origin. It is tested in
    // both kinds of view, before anything is written.
    ORV_PASS_FAILURE(CheckFitsInView(parentInView, placement, {placement.GetMatrix(), position.AsVector()}));
    // The difference of two points is a vector, so only the axes of the parent's frame act on it,
    // not its origin. Under a parent scaled by 2, a move from (1, 0) to (4, 0) is a shift of (6,
    // 0) in the view.
    const ZemMathVector2D shiftInView = parentInView * (position - placement.GetOrigin());
    // S_FALSE is a success code: a caller testing for failure carries on, and one that compares
    // can tell that nothing was moved.
    if (shiftInView.Norm() < kSamePosition) return S_FALSE;

    const ZemIOrvSpreadTransformation_var spread = this;
    ORV_CHECK_HANDLE(spread, E_UNEXPECTED);
    if (IsInSpreadingView()) {
        ORV_PASS_FAILURE(ForwardChecked(this, &Context::SetTranslation, position.x, position.y));
        return SpreadChangeInView(spread, ZemMathTransformation2D{shiftInView});
    }
    // MoveOne is given the shift as it appears outside the groups, so the parent's frame in the
    // view is not used here.
    const ZemMathVector2D shift = GetLeafToTopTransformation(this) * (position - placement.GetOrigin());
    return ApplyTransformation(this, ZemMathTransformation2D{shift});
}

HRESULT ZemOrvComponentAccessAdapter::GetAngle(double& degrees)
{
    double radians = 0;
    ORV_PASS_FAILURE(ForwardChecked(this, &Context::GetRotation, radians));
    // The remainder keeps the sign of the angle: 450 degrees are reported as 90, and -450 as -90.
    // The result therefore lies strictly between -360 and 360.
    degrees = std::fmod(ToDegrees(radians), 360);
    return S_OK;
}

HRESULT ZemOrvComponentAccessAdapter::SetAngle(double degrees)
{
    const ZemIOrvContextAccess_var context = this;
    ORV_CHECK_HANDLE(context, E_UNEXPECTED);
    double formerAngle = 0;
    ORV_CHECK_CALL(context->GetRotation(formerAngle), E_UNEXPECTED);
    // What is passed on is the difference from the present angle: going from 30 to 90 degrees
    // turns the linked symbols by 60.
    const double turn = ToRadians(degrees) - formerAngle;

    if (IsInSpreadingView()) {
        // A new angle keeps the mirror, through which the turn is seen.
        const ZemMathTransformation2D ownTurn{
            ZemMath2x2Matrix::Rotation(TurnSeenThrough(context->GetTransformation(), turn)), {}};
        ORV_PASS_FAILURE(CheckSpreadCarriesInView(ownTurn));
        ORV_CHECK_CALL(context->SetRotation(ToRadians(degrees)), E_UNEXPECTED);
        return SpreadTransformationInView(this, ownTurn);
    }
    const double outerTurn = TurnSeenThrough(GetLeafToTopTransformation(this), turn);
    ZemMathTransformation2D rotation;
    // The centre is the component's origin outside its groups, so the component turns in place
    // there.
    Transformations::ComputeRotationTransformation(GetPlacementOutsideGroups().GetOrigin(), outerTurn, {}, rotation);
    return ApplyTransformation(this, rotation);
}

HRESULT ZemOrvComponentAccessAdapter::GetFlip(bool& isFlipped)
{
    return ForwardChecked(this, &Context::GetFlip, isFlipped);
}

HRESULT ZemOrvComponentAccessAdapter::Flip()
{
    const ZemIOrvContextAccess_var context = this;
    ORV_CHECK_HANDLE(context, E_UNEXPECTED);
    ZemMathTransformation2D mirror;
    if (IsInSpreadingView()) {
        // In its own frame the component is mirrored by a plain flip of the identity;
        // SpreadTransformationInView later expresses this in the view.
        ZemTamPositioningToolbox::SetFlip(mirror);
        ORV_PASS_FAILURE(CheckSpreadCarriesInView(mirror));
        ORV_CHECK_CALL(context->SetFlip(), E_UNEXPECTED);
        return SpreadTransformationInView(this, mirror);
    }
    // Outside a spreading view the mirror is built from the component's origin and axes as they
    // lie outside the groups, so that a turned component is flipped about its own axis and not
    // about that of the surroundings.
    const ZemMathTransformation2D placement = GetPlacementOutsideGroups();
    const ZemMath2x2Matrix& axes = placement.GetMatrix();
    ORV_CHECK_CALL(Transformations::ComputeFlipYTransformation(placement.GetOrigin(), axes.GetFirstColumn(),
                                                               axes.GetSecondColumn(), {}, mirror),
                   E_UNEXPECTED);
    return ApplyTransformation(this, mirror);
}

HRESULT ZemOrvComponentAccessAdapter::GetScale(double& scale)
{
    return ForwardChecked(this, &Context::GetScaleY, scale);
}

HRESULT ZemOrvComponentAccessAdapter::SetScale(double factor)
{
    // Written this way round, the condition also refuses a NaN, for which every comparison is
    // false.
    ORV_CHECK_OR(factor > 0, ORV_REPORT_FALSE("scale should be positive"), E_UNEXPECTED);
    const ZemIOrvContextAccess_var context = this;
    ORV_CHECK_HANDLE(context, E_UNEXPECTED);

    // Tried on a copy first, so that an extreme factor cannot leave one axis scaled and the other refused.
    ZemMathTransformation2D trial = context->GetTransformation();
    ORV_CHECK_CALL(ZemTamPositioningToolbox::SetScale(trial, factor), E_UNEXPECTED);

    if (IsInSpreadingView()) {
        // The linked symbols are given no change by a scaling, so there are no new frames to test
        // as in CheckCarriesInView. What remains to be ruled out before the first write is a ring,
        // a linked object that is no symbol, and a listed port that is none.
        ORV_PASS_FAILURE(CheckSpreadsWithoutRing());
        ORV_PASS_FAILURE(CheckAreSymbols(CollectCarried(this)));
        if (const ZemIOrvSymbolAccess_var symbol = this) ORV_PASS_FAILURE(CheckArePorts(symbol));
        ORV_CHECK_CALL(context->SetScaleX(factor), E_UNEXPECTED);
        ORV_CHECK_CALL(context->SetScaleY(factor), E_UNEXPECTED);
        // The identity is spread, as the linked symbols are not scaled along; Transform is still
        // called on the component.
        return SpreadTransformationInView(this, {});
    }
    ZemMathTransformation2D scaling;
    Transformations::ComputeScaleTransformation(GetPlacementOutsideGroups().GetOrigin(), factor, scaling);
    return ApplyTransformation(this, scaling);
}

HRESULT ZemOrvComponentAccessAdapter::GetWidth(double& width)
{
    return GetExtent(kWidth, &ZemMathVector2D::x, width);
}

HRESULT ZemOrvComponentAccessAdapter::SetWidth(double width)
{
    return SetExtent(kWidth, width);
}

HRESULT ZemOrvComponentAccessAdapter::GetHeight(double& height)
{
    return GetExtent(kHeight, &ZemMathVector2D::y, height);
}

HRESULT ZemOrvComponentAccessAdapter::SetHeight(double height)
{
    return SetExtent(kHeight, height);
}

HRESULT ZemOrvComponentAccessAdapter::GetExtent(const ZemAttributeName& stored, double ZemMathVector2D::*axis,
                                                double& extent)
{
    const ZemIOrvApplicativeDataOwner_var owner = this;
    ORV_CHECK_HANDLE(owner, E_UNEXPECTED);
    // Stored metadata takes precedence over the box. If it exists but cannot give the value, the
    // call fails and does not fall back on measuring.
    if (const ZemIGphAttrAccess_var metadata = owner->GetApplicativeMetadata()) {
        ORV_CHECK_CALL(metadata->GetReal(stored, extent), E_UNEXPECTED);
        return S_OK;
    }
    ZemMathVector2D size;
    ORV_PASS_FAILURE(MeasureBox(size));
    extent = size.*axis;
    return S_OK;
}

HRESULT ZemOrvComponentAccessAdapter::SetExtent(const ZemAttributeName& stored, double extent)
{
    const ZemIOrvApplicativeDataOwner_var owner = this;
    ORV_CHECK_HANDLE(owner, E_UNEXPECTED);
    // Without metadata nothing is stored and the call still succeeds; GetExtent then goes on
    // measuring the box.
    if (const ZemIGphAttrAccess_var metadata = owner->GetApplicativeMetadata())
        ORV_CHECK_CALL(metadata->SetReal(stored, extent), E_UNEXPECTED);
    return S_OK;
}

HRESULT ZemOrvComponentAccessAdapter::MeasureBox(ZemMathVector2D& size)
{
    const ZemIOrvBoundingBoxAccess_var box = this;
    ORV_CHECK_HANDLE(box, E_UNEXPECTED);
    const BoxCorners corners = CornersOf(*box);
    double scale = 1;
    ORV_CHECK_CALL(GetScale(scale), E_UNEXPECTED);
    // The first corner is the lower left and the last the upper right. They are read without the
    // placement, so a rotation does not change the size, but the scale has to be applied here: a
    // box from (-2, -1) to (2, 1) at scale 3 measures 12 by 6.
    size = (corners.back() - corners.front()) * scale;
    return S_OK;
}

void ZemOrvComponentAccessAdapter::GetBoundingBox(ZemMathPoint2D& lowerLeft, ZemMathPoint2D& lowerRight,
                                                  ZemMathPoint2D& upperLeft, ZemMathPoint2D& upperRight)
{
    ZemMathTransformation2D placement;
    // On failure the four corners are left as the caller passed them.
    if (FAILED(GetTransformation(placement))) return;
    const ZemIOrvBoundingBoxAccess_var box = this;
    ORV_CHECK_HANDLE(box);
    box->GetBoundingBox(placement, lowerLeft, lowerRight, upperLeft, upperRight);
}

HRESULT ZemOrvComponentAccessAdapter::GetTexts(ZemListValZemBaseUnknown_var& texts)
{
    return AppendMainContents(this, &ZemIOrvRepresentationAccess::GetTexts, texts);
}

HRESULT ZemOrvComponentAccessAdapter::GetGeometries(ZemListValZemBaseUnknown_var& geometries)
{
    return AppendMainContents(this, &ZemIOrvRepresentationAccess::GetGeometries, geometries);
}

HRESULT ZemOrvComponentAccessAdapter::GetPictures(ZemListValZemBaseUnknown_var& pictures)
{
    return AppendMainContents(this, &ZemIOrvRepresentationAccess::GetPictures, pictures);
}

ZemListValZemBaseUnknown_var ZemOrvComponentAccessAdapter::GetAllElements()
{
    ZemListValZemBaseUnknown_var elements;
    // The three calls fill the same list, geometries first, then texts, then pictures. A failure
    // ends the gathering, and the list is returned with what it holds by then.
    if (SUCCEEDED(GetGeometries(elements)) && SUCCEEDED(GetTexts(elements))) GetPictures(elements);
    return elements;
}

int ZemOrvComponentAccessAdapter::GetViewVersion()
{
    const ZemIOrvVersion_var view = ViewOf(this);
    ORV_CHECK_HANDLE(view, 0);
    return VersionOfView(view);
}

HRESULT ZemOrvComponentAccessAdapter::ApplyTransformation(const ZemBaseUnknown_var& component,
                                                          const ZemMathTransformation2D& change)
{
    ORV_CHECK_HANDLE(component, E_UNEXPECTED);
    ORV_CHECK_CALL(ZemTamPositioningToolbox::CheckMatrix(change), E_UNEXPECTED);
    return MoveOne(component, change);
}

HRESULT ZemOrvComponentAccessAdapter::SpreadTransformationInView(const ZemIOrvSpreadTransformation_var& component,
                                                                 const ZemMathTransformation2D& change)
{
    ORV_CHECK_HANDLE(component, E_UNEXPECTED);
    ZemMathTransformation2D inView;
    ORV_CHECK_CALL(ZemOrvViewPositioningServices::RetrieveObjectMatrixInView(component, inView), E_UNEXPECTED);
    // The change is given in the component's own frame, so it is taken from the view into that
    // frame, applied and taken back. The frame is read after the caller has written the new value;
    // this does no harm, since a frame F that has already taken up a turn or mirror T gives (F T)
    // T (F T)^-1, which equals F T F^-1.
    return SpreadChangeInView(component, inView * change * inView.Inverse());
}

HRESULT ZemOrvComponentAccessAdapter::SpreadChangeInView(const ZemIOrvSpreadTransformation_var& component,
                                                         const ZemMathTransformation2D& change)
{
    ZemMathTransformation2D linkedFrame; // The view's own when no symbol bears the component.
    if (const ZemBaseUnknown_var symbol = SymbolBearing(component))
        ORV_PASS_FAILURE(RetrieveParentFrameInView(symbol, linkedFrame));
    // Transform receives the change in the frame that holds the bearing symbol, not in that of a
    // port. With that frame scaled by 2, a shift of (6, 0) in the view becomes one of (3, 0).
    ORV_CHECK_CALL(component->Transform(linkedFrame.Inverse() * change * linkedFrame), E_UNEXPECTED);
    return S_OK;
}

// This must be called before the new placement is written: it reads the present one as the former,
// and afterwards the two would be equal and the change to be tested would be the identity.
HRESULT ZemOrvComponentAccessAdapter::CheckFitsInView(const ZemMathTransformation2D& placement)
{
    ZemMathTransformation2D former;
    ZemMathTransformation2D parentInView;
    ORV_PASS_FAILURE(GetTransformation(former));
    ORV_PASS_FAILURE(RetrieveParentFrameInView(this, parentInView));
    return CheckFitsInView(parentInView, former, placement);
}

HRESULT ZemOrvComponentAccessAdapter::CheckFitsInView(const ZemMathTransformation2D& parentInView,
                                                      const ZemMathTransformation2D& former,
                                                      const ZemMathTransformation2D& placement)
{
    ORV_CHECK(FitsInView(parentInView, placement, former), E_UNEXPECTED);
    // Undoing the former placement and applying the new one leaves the change alone. With the
    // parent at the identity, going from (1, 0) to (4, 0) gives a shift of (3, 0), which is then
    // tried on all that follows.
    return CheckCarriesInView(parentInView * placement * former.Inverse() * parentInView.Inverse());
}

HRESULT ZemOrvComponentAccessAdapter::CheckSpreadCarriesInView(const ZemMathTransformation2D& change)
{
    ZemMathTransformation2D inView;
    ORV_CHECK_CALL(ZemOrvViewPositioningServices::RetrieveObjectMatrixInView(this, inView), E_UNEXPECTED);
    return CheckCarriesInView(inView * change * inView.Inverse());
}

HRESULT ZemOrvComponentAccessAdapter::CheckCarriesInView(const ZemMathTransformation2D& changeInView)
{
    // Spreading would part a ring; the move operator of an older view takes it along as far as it has loaded it, or
    // refuses it.
    ZemListValZemBaseUnknown_var following;
    if (const ZemIOrvSymbolAccess_var symbol = this) {
        // One walk tells both what follows and whether it meets a symbol twice, as it does in a ring.
        const ZemBaseUnknown_var self = this;
        const HRESULT walked = ZemOrvSymbolServices::RetrieveConnectedComponents(self, nullptr, following);
        // E_FAIL is how the walk reports that it met a symbol twice. This refuses the edit only in
        // a spreading view; elsewhere the symbols found so far are still tested below.
        ORV_CHECK(walked != E_FAIL || !IsInSpreadingView(), E_UNEXPECTED);
        // The component is the start of the walk and does not follow itself.
        following.RemoveValue(self);
        ORV_PASS_FAILURE(CheckAreSymbols(following));
        if (IsInSpreadingView()) ORV_PASS_FAILURE(CheckArePorts(symbol));
    } else if (const ZemIOrvPortAccess_var port = this; port && !ZemIOrvExtremity_var{port}) {
        ORV_CHECK(!CarriesARing(this) || !IsInSpreadingView(), E_UNEXPECTED);
        ORV_PASS_FAILURE(CheckAreSymbols(CollectCarried(port)));
        // An extremity, or a component that is neither symbol nor port, reaches neither branch;
        // its list stays empty and the test passes.
        following = CollectSymbolsFollowing(port);
    }
    // Each follows the change as the view sees it, wherever it is kept; it takes no shift of its own.
    for (const ZemBaseUnknown_var& symbol : following)
        ORV_CHECK(IsFinite(changeInView * FrameInView(symbol)), E_UNEXPECTED);
    return S_OK;
}

HRESULT ZemOrvComponentAccessAdapter::CheckSpreadsWithoutRing()
{
    ORV_CHECK(!CarriesARing(this), E_UNEXPECTED);
    return S_OK;
}

// Works out the parent's frame from the component alone, without looking at the parent. The axes
// are the unit vectors as the view shows them, and the origin is what remains of the component's
// position in the view once its own translation is taken off. With axes scaled by 2, a component
// at (3, 0) that the view shows at (10, 0) has a parent at (4, 0).
HRESULT ZemOrvComponentAccessAdapter::RetrieveParentFrameInView(const ZemBaseUnknown_var& component,
                                                                ZemMathTransformation2D& frame)
{
    using Services = ZemOrvViewPositioningServices;
    ZemMathVector2D xAxis;
    ZemMathVector2D yAxis;
    ZemMathTransformation2D inView;
    const ZemIOrvContextAccess_var context = component;
    ORV_CHECK_HANDLE(context, E_UNEXPECTED);
    ORV_CHECK_CALL(Services::RetrieveOrientationInView(component, {1, 0}, xAxis), E_UNEXPECTED);
    ORV_CHECK_CALL(Services::RetrieveOrientationInView(component, {0, 1}, yAxis), E_UNEXPECTED);
    ORV_CHECK_CALL(Services::RetrieveObjectMatrixInView(component, inView), E_UNEXPECTED);
    const ZemMathTransformation2D placement = context->GetTransformation();

    const ZemMath2x2Matrix axes{xAxis, yAxis};
    // Callers invert this frame, so a determinant that is zero, subnormal, infinite or NaN is
    // refused here.
    ORV_CHECK(std::isnormal(axes.Determinant()), E_UNEXPECTED);
    // The component's origin is where the frame of its parent puts its translation.
    frame = {axes, inView.GetVector() - axes * placement.GetVector()};
    return S_OK;
}

ZemMathTransformation2D ZemOrvComponentAccessAdapter::GetLeafToTopTransformation(const ZemBaseUnknown_var& component)
{
    const ZemIOrvGroupable_var member = component;
    // Outside a group there is nothing to convert, and the result is the identity.
    if (!member || !member->IsObjectInGroup()) return {};
    ZemPathElement groups;
    // The walk climbs from the innermost group outwards and ends at the first father that is no
    // group, since the conversion then gives null. The component is not put on the path, so its
    // own placement is not part of the result.
    for (ZemIOrvGroup_var group = FatherOf(component); group; group = FatherOf(group)) groups.AddFatherElement(group);
    return ZemTamCoordConverter{groups}.LeafToTop(ZemMathTransformation2D{});
}

ZemMathTransformation2D ZemOrvComponentAccessAdapter::GetPlacementOutsideGroups()
{
    ZemMathTransformation2D placement;
    // If the placement cannot be read it stays the identity, and the result is the frame of the
    // groups alone. SetAngle, Flip and SetScale have already made sure of a context when they get
    // here.
    GetTransformation(placement);
    // The component's own placement acts first and the groups after it, so it stands on the right.
    return GetLeafToTopTransformation(this) * placement;
}
