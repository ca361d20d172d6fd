#pragma once

#include "ZemHandle.h"
#include "ZemMathTransformation2D.h"

/// Tells where a diagram object is in its view, the view scale included. On failure, which is E_UNEXPECTED, nothing
/// is written.
class VANDREL_EXPORT ZemOrvViewPositioningServices {
public:
    /// The map from the object's own frame to its view.
    static HRESULT RetrieveObjectMatrixInView(const ZemBaseUnknown_var& object, ZemMathTransformation2D& matrix);

    /// Maps a direction from the frame of the object's parent to the view, without normalising it.
    static HRESULT RetrieveOrientationInView(const ZemBaseUnknown_var& object, const ZemMathVector2D& inParent,
                                             ZemMathVector2D& inView);

    /// The connection point of a port; the origin of anything else.
    static HRESULT RetrievePositionInView(const ZemBaseUnknown_var& object, ZemMathPoint2D& position);

    /// The maps from the object's own frame and from the frame of its parent to its view, which the operations above
    /// use, read together.
    static HRESULT RetrieveObjectAndParentMatricesInView(const ZemBaseUnknown_var& object,
                                                         ZemMathTransformation2D& ofObject,
                                                         ZemMathTransformation2D& ofParent);

    /// What `RetrievePositionInView` gives, from the map from the object's own frame to its view.
    static ZemMathPoint2D PositionInView(const ZemBaseUnknown_var& object, const ZemMathTransformation2D& ofObject);
};
