#pragma once

#include "ZemHandle.h"
#include "ZemIOrvRepresentation.h"

ZEM_DECLARE_HANDLE(ZemIOrvRepresentationFactory);

/// Gives a component new representations. Each operation answers a null handle on failure.
class VANDREL_EXPORT ZemIOrvRepresentationFactory : public ZemBaseUnknown {
    ZEM_DECLARE_INTERFACE(ZemIOrvRepresentationFactory);

public:
    /// An empty main representation, which replaces the former one.
    virtual ZemIOrvRepresentation_var CreateRepresentation() = 0;

    /// Appends a copy to the complementary representations; it is neither activated nor announced.
    virtual ZemBaseUnknown_var CloneComplementaryRepresentation(const ZemBaseUnknown_var& source) = 0;

    /// Appends an empty complementary representation.
    virtual ZemBaseUnknown_var CreateComplementaryRepresentation() = 0;
};
