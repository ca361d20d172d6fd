#pragma once

#include "ZemIOrvPortFactory.h"
#include "ZemISpecObject.h"

/// The base of the extensions tied to `ZemIOrvPortFactory`. It does all but make the port feature itself.
class VANDREL_EXPORT ZemOrvPortFactoryAdapter : public ZemBaseUnknown {
public:
    virtual ZemIOrvPort_var CreatePortFromRef(const ZemBaseUnknown_var& source, const double* position);
    virtual ZemIOrvPort_var CreatePortFromRef(const ZemBaseUnknown_var& source,
                                              const ZemMathTransformation2D& placement);

    /// A bare port feature in the container of `owner`; null on failure.
    virtual ZemISpecObject_var InstantiatePortFeature(ZemISpecObject_var owner) = 0;

    virtual ZemIOrvPort_var CreateOrvPortInstance(ZemOrvPortVisuType visuType, const double* position);
    virtual ZemIOrvPort_var CreateOrvPortInstance(ZemOrvPortVisuType visuType,
                                                  const ZemMathTransformation2D& placement);

private:
    /// A new port of the owner, placed and with its first connection point, but without a look; null on failure.
    ZemISpecObject_var BuildPort(const double* position);

    /// Activates and announces a finished port; null on failure.
    ZemIOrvPort_var CreateAndDispatch(const ZemISpecObject_var& port);
};
