#pragma once

#include "ZemHandle.h"
#include "ZemMathPoint2D.h"

ZEM_DECLARE_HANDLE(ZemIOrvRepresentationAccess);

/// The shapes, texts and pictures of one representation. The getters append to the list that they are given.
class VANDREL_EXPORT ZemIOrvRepresentationAccess : public ZemBaseUnknown {
    ZEM_DECLARE_INTERFACE(ZemIOrvRepresentationAccess);

public:
    virtual HRESULT GetGeometries(ZemListValZemBaseUnknown_var& geometries) = 0;

    /// E_UNEXPECTED for anything but a 2D shape.
    virtual HRESULT AddGeometry(const ZemBaseUnknown_var& shape) = 0;
    virtual HRESULT GetTexts(ZemListValZemBaseUnknown_var& texts) = 0;
    virtual HRESULT AddText(const ZemBaseUnknown_var& text) = 0;
    virtual HRESULT GetPictures(ZemListValZemBaseUnknown_var& pictures) = 0;
    virtual HRESULT AddPicture(const ZemBaseUnknown_var& picture) = 0;

    /// The box around the shapes and pictures, but not the texts; nothing is written when there are none.
    virtual void GetBoundingBox(ZemMathPoint2D& lowerLeft, ZemMathPoint2D& lowerRight, ZemMathPoint2D& upperLeft,
                                ZemMathPoint2D& upperRight, bool withOrigin) = 0;

    /// The limits of that box; all 0 when there is none.
    virtual void GetBoundingBoxLimits(double& xMin, double& xMax, double& yMin, double& yMax, bool withOrigin) = 0;
};
