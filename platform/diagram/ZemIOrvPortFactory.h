#pragma once

#include "ZemIOrvPort.h"
#include "ZemMathTransformation2D.h"
#include "ZemTie.h"

ZEM_DECLARE_HANDLE(ZemIOrvPortFactory);

/// Gives a symbol reference, a symbol instance or a route a new port, with one connection point that looks along +y.
/// The position is (x, y) in the owner's frame; of a placement only the translation is used. Null on failure.
class ZEM_EXPORT ZemIOrvPortFactory : public ZemBaseUnknown {
    ZEM_DECLARE_INTERFACE(ZemIOrvPortFactory);

public:
    /// From a port reference, whose representations and connection point position are copied, or from graph node
    /// properties, which become the port's metadata. New properties are made for a null source. A source with no main
    /// representation to copy makes no port.
    virtual ZemIOrvPort_var CreatePortFromRef(const ZemBaseUnknown_var& source, const double* position) = 0;
    virtual ZemIOrvPort_var CreatePortFromRef(const ZemBaseUnknown_var& source,
                                              const ZemMathTransformation2D& placement) = 0;

    /// With an empty main representation.
    virtual ZemIOrvPort_var CreateOrvPortInstance(ZemOrvPortVisuType visuType, const double* position) = 0;
    virtual ZemIOrvPort_var CreateOrvPortInstance(ZemOrvPortVisuType visuType,
                                                  const ZemMathTransformation2D& placement) = 0;
};

template <class Extension>
class ZemIOrvPortFactoryTie final : public ZemTie<ZemIOrvPortFactory, Extension> {
    ZemIOrvPort_var CreatePortFromRef(const ZemBaseUnknown_var& source, const double* position) override
    {
        return this->Target().CreatePortFromRef(source, position);
    }
    ZemIOrvPort_var CreatePortFromRef(const ZemBaseUnknown_var& source,
                                      const ZemMathTransformation2D& placement) override
    {
        return this->Target().CreatePortFromRef(source, placement);
    }
    ZemIOrvPort_var CreateOrvPortInstance(ZemOrvPortVisuType visuType, const double* position) override
    {
        return this->Target().CreateOrvPortInstance(visuType, position);
    }
    ZemIOrvPort_var CreateOrvPortInstance(ZemOrvPortVisuType visuType,
                                          const ZemMathTransformation2D& placement) override
    {
        return this->Target().CreateOrvPortInstance(visuType, placement);
    }
};
