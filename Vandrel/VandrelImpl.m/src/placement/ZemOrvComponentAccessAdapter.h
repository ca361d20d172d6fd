#pragma once

#include "ZemIOrvVersion.h"
#include "ZemMathTransformation2D.h"

class ZemAttributeName;
ZEM_DECLARE_HANDLE(ZemIOrvSpreadTransformation);

/// What the data accesses of symbols and ports share. Positions are in the parent's frame, and angles in degrees.
///
/// A change of the placement takes along all that is connected to the component: it is written and then spread, or, in
/// a view older than the automatic routes, left to a move operator. Failures are E_UNEXPECTED.
class ZemOrvComponentAccessAdapter : public ZemBaseUnknown {
public:
    virtual HRESULT GetPosition(ZemMathPoint2D& position);

    /// S_FALSE when the component is there already.
    virtual HRESULT SetPosition(const ZemMathPoint2D& position);

    /// The size in the graph metadata; without such metadata that of the scaled box, which the setters leave alone.
    virtual HRESULT GetWidth(double& width);
    virtual HRESULT SetWidth(double width);
    virtual HRESULT GetHeight(double& height);
    virtual HRESULT SetHeight(double height);
    virtual HRESULT GetAngle(double& degrees);

    /// Turns the component to that angle, not by it.
    virtual HRESULT SetAngle(double degrees);
    virtual HRESULT GetFlip(bool& isFlipped);

    /// Mirrors the component across its own X axis.
    virtual HRESULT Flip();

    /// Multiplies the scale by a positive factor.
    virtual HRESULT SetScale(double factor);

    /// The scale of the Y axis.
    virtual HRESULT GetScale(double& scale);

    /// These three append the contents of the main representation.
    virtual HRESULT GetTexts(ZemListValZemBaseUnknown_var& texts);
    virtual HRESULT GetGeometries(ZemListValZemBaseUnknown_var& geometries);
    virtual HRESULT GetPictures(ZemListValZemBaseUnknown_var& pictures);

    /// The corners of the component's own box, mapped into its parent's frame.
    virtual void GetBoundingBox(ZemMathPoint2D& lowerLeft, ZemMathPoint2D& lowerRight, ZemMathPoint2D& upperLeft,
                                ZemMathPoint2D& upperRight);

    /// The geometries, then the texts, then the pictures.
    virtual ZemListValZemBaseUnknown_var GetAllElements();

    /// The whole placement.
    HRESULT GetTransformation(ZemMathTransformation2D& placement);

    /// The map from the component's parent to the frame that holds its outermost group; the identity outside groups.
    static ZemMathTransformation2D GetLeafToTopTransformation(const ZemBaseUnknown_var& component);

protected:
    /// The data version of the component's view; 0, with a report, when it is in none.
    int GetViewVersion();
    bool IsInSpreadingView() { return GetViewVersion() >= ZemIOrvVersion::kAutomaticRoutes; }

    /// Has a move operator apply `change`, given in the frame that holds the component's outermost group.
    static HRESULT ApplyTransformation(const ZemBaseUnknown_var& component, const ZemMathTransformation2D& change);

    /// Spreads a change that is given in the component's own frame. The symbols linked to the component follow it in
    /// the frame where they are kept, that of the parent of the symbol that bears the component.
    static HRESULT SpreadTransformationInView(const ZemIOrvSpreadTransformation_var& component,
                                              const ZemMathTransformation2D& change);

    /// Refuses, with a report and E_UNEXPECTED, a new placement that the view would take beyond the largest number, as
    /// one that is not finite is refused: either where it puts the component, or in how far that is from where it is,
    /// or where it carries the symbols that are linked to a symbol.
    HRESULT CheckFitsInView(const ZemMathTransformation2D& placement);
    HRESULT CheckFitsInView(const ZemMathTransformation2D& parentInView, const ZemMathTransformation2D& former,
                            const ZemMathTransformation2D& placement);
    /// The same for the symbols that follow a symbol or a port, for a change given in view coordinates, or in the
    /// component's own frame as it is spread.
    HRESULT CheckCarriesInView(const ZemMathTransformation2D& changeInView);
    HRESULT CheckSpreadCarriesInView(const ZemMathTransformation2D& change);

    /// Refuses, with a report and E_UNEXPECTED, a change to be spread from a symbol or a port whose joined symbols
    /// stand in a ring, or are joined twice: spreading carries none of them, and would part the component from them.
    HRESULT CheckSpreadsWithoutRing();

    /// Spreads a change that is given in view coordinates.
    static HRESULT SpreadChangeInView(const ZemIOrvSpreadTransformation_var& component,
                                      const ZemMathTransformation2D& change);

public:
    /// The frame of a component's parent, in view coordinates. A view scale multiplies the position of a symbol that
    /// stands directly in the view but not its size, so this is not the symbol's matrix in the view after its own
    /// placement.
    static HRESULT RetrieveParentFrameInView(const ZemBaseUnknown_var& component, ZemMathTransformation2D& frame);

private:
    /// The placement in the frame that holds the component's outermost group, where a move operator works.
    ZemMathTransformation2D GetPlacementOutsideGroups();

    /// The size of the scaled box.
    HRESULT MeasureBox(ZemMathVector2D& size);
    HRESULT GetExtent(const ZemAttributeName& stored, double ZemMathVector2D::*axis, double& extent);
    HRESULT SetExtent(const ZemAttributeName& stored, double extent);
};
