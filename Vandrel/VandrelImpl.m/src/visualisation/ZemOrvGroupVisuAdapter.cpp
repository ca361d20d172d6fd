/*
 * Draws a group as two nested bags: an outer one, which is the rep, and an inner one that carries
 * the placement matrix and the members. When the group moves, ModifyRep only replaces the matrix
 * of the inner bag, found through a weak pointer set by BuildRep. Other notifications, or a
 * missing inner bag, take the general path. The two final classes differ only in whether they draw
 * for screen or print, which decides how delegates among the members are treated.
 */
#include "ZemIOrvGroup.h"
#include "ZemIOrvGroupAccess.h"
#include "ZemRegistration.h"
#include "placement/BoxCorners.h"
#include "support/Switches.h"
#include "visualisation/Drawing.h"

namespace {

/// The sides of the box of a group and a cross on its origin, in its own frame.
void DrawBox(ZemIOrvBoundingBoxAccess& group, Zem2DBagRep& bag)
{
    const auto [lowerLeft, lowerRight, upperLeft, upperRight] = CornersOf(group);
    ZemGraphicAttributeSet thick;
    thick.SetThickness(3);

    // Each line starts where the last one ended, since std::exchange returns the old start and
    // stores the new one. The order is lower left to lower right, upper right, upper left and back
    // to lower left, which closes the box with four lines.
    ZemMathPoint2D start = lowerLeft;
    for (const ZemMathPoint2D& end : {lowerRight, upperRight, upperLeft, lowerLeft})
        bag.AddChild(std::make_shared<Zem2DLineRep>(std::exchange(start, end), end, thick));
    // The bag already has the placement as its matrix, so the point (0, 0) lands on the origin of
    // the group.
    bag.AddChild(std::make_shared<Zem2DPointRep>(ZemMathPoint2D{}, ZemSymbolType::Cross));
}

} // namespace

/// Draws the members of a group under one matrix, so that they follow the group without being rebuilt.
class ZemOrvGroupVisuAdapter : public ZemExtIVisu {
public:
    ZemRepPtr BuildRep() override
    {
        const BagPtr bag = NewBag();
        const BagPtr groupBag = BuildGroupBag();
        if (groupBag) bag->AddChild(groupBag);
        // After a failed build this stores null, and ModifyRep then leaves matrix changes to the
        // general path.
        _groupBag = groupBag;
        return bag;
    }

    int ModifyRep(const ZemModelNotification& notification) override
    {
        const BagPtr groupBag = _groupBag.lock();
        if (!groupBag || !notification.IsAKindOf(ZemTamModifyMatrix::ClassName()))
            return ZemExtIVisu::ModifyRep(notification);

        const ZemIOrvGroupAccess_var group = this;
        ORV_CHECK_HANDLE(group, E_UNEXPECTED);
        ZemMathTransformation2D placement;
        ORV_CHECK_CALL(group->GetTransformation(placement), 0);
        // The matrix is replaced, not multiplied, so handling the same notification twice does no
        // harm.
        groupBag->SetMatrix(placement);
        return 1;
    }

    void UnreferenceRep() override
    {
        ZemExtIVisu::UnreferenceRep();
        _groupBag.reset();
    }

private:
    virtual bool IsPrintVisu() const = 0;

    BagPtr BuildGroupBag() const
    {
        const ZemIOrvGroup_var group = this;
        ORV_CHECK_HANDLE(group, nullptr);
        ZemMathTransformation2D placement;
        ORV_CHECK_CALL(group->GetTransformation(placement), nullptr);
        const ZemIOrvBoundingBoxAccess_var box = this;
        // The box interface is required even when the boxes are not shown; without it the members
        // are not drawn either.
        ORV_CHECK_HANDLE(box, nullptr);
        ZemListValZemBaseUnknown_var members;
        ORV_CHECK_CALL(group->GetObjects(members), nullptr);

        // Everything that can fail has been read by now, so a failure above gives null and not a
        // half-filled bag.
        BagPtr groupBag = NewBag(placement);
        if (OrvSwitches::kShowGroupBoxes) DrawBox(*box, *groupBag);
        AddChildVisuObjects(*groupBag, members, IsPrintVisu() ? Delegates::Ignored : Delegates::Drawn);
        return groupBag;
    }

    std::weak_ptr<Zem2DBagRep> _groupBag; ///< The only child of the latest rep.
};

class ZemEOrvGroup2DGeoVisu final : public ZemOrvGroupVisuAdapter {
    bool IsPrintVisu() const override { return false; }
};

class ZemEOrvGroup2DPrintVisu final : public ZemOrvGroupVisuAdapter {
    bool IsPrintVisu() const override { return true; }
};

ZEM_REGISTER_TIE(ZemEOrvGroup2DGeoVisu, ZemI2DGeoVisu, DataExtension, "OrvGroup");
ZEM_REGISTER_TIE(ZemEOrvGroup2DPrintVisu, ZemITamPrintGeoVisu, DataExtension, "OrvGroup");
