#include "ZemIOrvGroup.h"
#include "ZemIOrvGroupable.h"
#include "ZemRegistration.h"
#include "placement/BoxCorners.h"
#include "support/Forwarding.h"

/// The box around the boxes of a group's members. Without any, and when the members or the placement of one cannot be
/// read, all four corners are (0, 0) and are not mapped.
class ZemEOrvGroupBoundingBoxAccess final : public ZemIOrvBoundingBoxAccess {
public:
    void GetBoundingBox(const ZemMathTransformation2D& transformation, ZemMathPoint2D& lowerLeft,
                        ZemMathPoint2D& lowerRight, ZemMathPoint2D& upperLeft, ZemMathPoint2D& upperRight) override
    {
        lowerLeft = lowerRight = upperLeft = upperRight = {};
        const ZemMathBox2D box = BoxOfMembers();
        if (!box.IsEmpty()) WriteCorners(box, transformation, lowerLeft, lowerRight, upperLeft, upperRight);
    }

private:
    ZemMathBox2D BoxOfMembers()
    {
        ZemListValZemBaseUnknown_var members;
        if (FAILED(ForwardChecked(this, &ZemIOrvGroup::GetObjects, members))) return {};

        ZemMathBox2D box;
        for (const ZemIOrvBoundingBoxAccess_var member : members) {
            if (!member) continue;
            ZemMathTransformation2D placement;
            if (FAILED(ForwardChecked(member.Get(), &ZemIOrvGroupable::GetTransformation, placement))) return {};
            box.Include(ZemMathBox2D::Around(CornersOf(*member, placement)));
        }
        return box;
    }
};

ZEM_REGISTER_BOA(ZemEOrvGroupBoundingBoxAccess, ZemIOrvBoundingBoxAccess, CodeExtension, "OrvGroup");
