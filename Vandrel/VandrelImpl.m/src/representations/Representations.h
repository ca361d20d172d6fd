#pragma once

#include "ZemAttribute.h"
#include "ZemIOrvRepresentationSetAccess.h"
#include "ZemMathBox2D.h"

#include <optional>

inline const ZemAttributeName kComplementaryRepresentations{"compComplementaryRepresentation"};

/// The main representation of a component; null, with a report, when it has none.
ZemIOrvRepresentationAccess_var MainRepresentationOf(const ZemIOrvRepresentationSetAccess_var& component);

/// Whether a component has a living main representation for a copy of it to take; a report when it has none.
bool HasMainRepresentationToCopy(const ZemBaseUnknown_var& component);

/// One of `GetGeometries`, `GetTexts` and `GetPictures`.
using ContentsGetter = HRESULT (ZemIOrvRepresentationAccess::*)(ZemListValZemBaseUnknown_var&);

/// Appends what a getter of the main representation gives; E_UNEXPECTED, with a report, on failure.
HRESULT AppendMainContents(const ZemIOrvRepresentationSetAccess_var& component, ContentsGetter getter,
                           ZemListValZemBaseUnknown_var& contents);

/// The box around a component's origin and its main and current representations, in its own frame. None, with a
/// report, without a main representation.
std::optional<ZemMathBox2D> BoxOfRepresentations(const ZemIOrvRepresentationSetAccess_var& component);

/// Whether the box of a symbol is that of its representations, as `BoxOfRepresentations` gives it in the symbol's own
/// frame, rather than that of its metadata: its corners under a transformation are then those of that box through
/// `WriteCorners`. A linked feature that is no metadata leaves the box to the representations.
bool TakesBoxOfRepresentations(const ZemBaseUnknown_var& symbol);
