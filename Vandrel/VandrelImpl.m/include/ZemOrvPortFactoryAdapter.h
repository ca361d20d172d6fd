#pragma once

#include "ZemIOrvPortFactory.h"
#include "ZemISpecObject.h"

/// The base of the extensions tied to `ZemIOrvPortFactory`. It does all but make the port feature itself.
class VANDREL_EXPORT ZemOrvPortFactoryAdapter : public ZemBaseUnknown {
public:
    // Each makes a port of the owner at `position`, x and y in the owner's frame, or at the translation of
    // `placement`, and refuses one that does not fit in the view. Null on failure, which may leave the unfinished port
    // among the owner's.

    /// Dressed like `source`: with the look of a port reference, or with the metadata of graph node properties, new
    /// ones for a null `source`.
    virtual ZemIOrvPort_var CreatePortFromRef(const ZemBaseUnknown_var& source, const double* position);
    virtual ZemIOrvPort_var CreatePortFromRef(const ZemBaseUnknown_var& source,
                                              const ZemMathTransformation2D& placement);

    /// A bare port feature in the container of `owner`; null on failure.
    virtual ZemISpecObject_var InstantiatePortFeature(ZemISpecObject_var owner) = 0;

    /// With the look that `visuType` names.
    virtual ZemIOrvPort_var CreateOrvPortInstance(ZemOrvPortVisuType visuType, const double* position);
    virtual ZemIOrvPort_var CreateOrvPortInstance(ZemOrvPortVisuType visuType,
                                                  const ZemMathTransformation2D& placement);

private:
    /// A new port of the owner, placed and with its first connection point, but without a look; null on failure.
    ZemISpecObject_var BuildPort(const double* position);

    /// Activates and announces a finished port; null on failure.
    ZemIOrvPort_var CreateAndDispatch(const ZemISpecObject_var& port);
};
