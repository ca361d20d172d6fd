#pragma once

#include "ZemTie.h"

ZEM_DECLARE_HANDLE(ZemIAddTypeLibrary);

/// A library of knowledge types and functions, which the engine creates by its class name.
class ZEM_EXPORT ZemIAddTypeLibrary : public ZemBaseUnknown {
    ZEM_DECLARE_INTERFACE(ZemIAddTypeLibrary);

public:
    /// Declares them in the dictionaries of the running engine.
    virtual void Add() = 0;
};

template <class Extension>
class ZemIAddTypeLibraryTie final : public ZemTie<ZemIAddTypeLibrary, Extension> {
    void Add() override { this->Target().Add(); }
};
