/*
 * Keeps the contents of a representation as links in three attributes, one for each kind, and
 * derives its box from them. Getters append to the caller's list and adders go through `SetLink`.
 * The limits are worked out from the corners, so both forms of the box rest on the same shapes.
 */
#include "ZemIOrv2DShape.h"
#include "ZemIOrvRepresentationAccess.h"
#include "ZemOrvSymbolServices.h"
#include "ZemRegistration.h"
#include "placement/BoxCorners.h"
#include "support/OrvAttribute.h"

namespace {
const ZemAttributeName kGeometries{"geometries"};
const ZemAttributeName kTexts{"text"};
const ZemAttributeName kPictures{"pictures"};
}

/// The shapes, texts and pictures of a representation. Texts do not count towards its box.
class ZemEOrvRepresentationAccess final : public ZemIOrvRepresentationAccess {
public:
    // The getters append and do not clear, which lets `GetBoundingBox` gather two kinds in one
    // list. A caller that reuses a list keeps its earlier entries.
    HRESULT GetGeometries(ZemListValZemBaseUnknown_var& geometries) override { return Append(kGeometries, geometries); }
    HRESULT GetTexts(ZemListValZemBaseUnknown_var& texts) override { return Append(kTexts, texts); }
    HRESULT GetPictures(ZemListValZemBaseUnknown_var& pictures) override { return Append(kPictures, pictures); }

    HRESULT AddGeometry(const ZemBaseUnknown_var& shape) override
    {
        // A shape that is null or lacks `ZemIOrv2DShape` is refused before the attribute is
        // touched. Texts and pictures have no such test here.
        ORV_CHECK_HANDLE(ZemIOrv2DShape_var{shape}, E_UNEXPECTED);
        return OrvAttribute{this, kGeometries}.SetLink(shape);
    }
    HRESULT AddText(const ZemBaseUnknown_var& text) override { return OrvAttribute{this, kTexts}.SetLink(text); }
    HRESULT AddPicture(const ZemBaseUnknown_var& picture) override
    {
        return OrvAttribute{this, kPictures}.SetLink(picture);
    }

    void GetBoundingBox(ZemMathPoint2D& lowerLeft, ZemMathPoint2D& lowerRight, ZemMathPoint2D& upperLeft,
                        ZemMathPoint2D& upperRight, bool withOrigin) override
    {
        ZemListValZemBaseUnknown_var shapes;
        // Geometries and pictures share one list. If either read fails, the method returns before
        // any corner is written.
        ORV_CHECK_CALL(GetGeometries(shapes));
        ORV_CHECK_CALL(GetPictures(shapes));
        ZemOrvSymbolServices::GetListOfShapeBoundingBox(shapes, lowerLeft, lowerRight, upperLeft, upperRight,
                                                        withOrigin);
    }

    void GetBoundingBoxLimits(double& xMin, double& xMax, double& yMin, double& yMax, bool withOrigin) override
    {
        BoxCorners corners;
        GetBoundingBox(corners[0], corners[1], corners[2], corners[3], withOrigin);
        // The corners come in the order lower left, lower right, upper left, upper right, so the
        // first and last span the box. With (0, 0) and (4, 3) there, x runs from 0 to 4 and y from
        // 0 to 3.
        WriteLimits({corners.front(), corners.back()}, xMin, xMax, yMin, yMax);
    }

private:
    HRESULT Append(const ZemAttributeName& name, ZemListValZemBaseUnknown_var& contents)
    {
        return OrvAttribute{this, name}.AppendLinksTo(contents);
    }
};

ZEM_REGISTER_BOA(ZemEOrvRepresentationAccess, ZemIOrvRepresentationAccess, CodeExtension, "OrvRepresentation",
                 "OrvComplementaryRepresentation");
