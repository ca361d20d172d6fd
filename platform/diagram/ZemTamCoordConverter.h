#pragma once

#include "ZemMathTransformation2D.h"
#include "ZemPathElement.h"

/// Converts points, vectors and transformations between the frame of the leaf of a path and the frame that holds its
/// top, as the elements stand when the path is given. An element without `ZemITamPosition2D` counts as the identity.
///
/// The scale of a view changes only the position, not the size, of a first element that is not relative to its parent.
class ZEM_EXPORT ZemTamCoordConverter {
public:
    ZemTamCoordConverter() = default;
    explicit ZemTamCoordConverter(const ZemPathElement& path) { ModifyBasePath(path); }

    void ModifyBasePath(const ZemPathElement& path);

    template <class Value>
    Value LeafToTop(const Value& value) const
    {
        return _leafToTop * value;
    }

    template <class Value>
    Value TopToLeaf(const Value& value) const
    {
        return _leafToTop.Inverse() * value;
    }

private:
    ZemMathTransformation2D _leafToTop;
};
