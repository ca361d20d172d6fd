#pragma once

#include "ZemOsmCloningService.h"

/// Copies one feature with all below it, and has a derived class prepare each of the copies.
class CloneVisitor : private ZemOsmCloningService::Visitor {
public:
    explicit CloneVisitor(ZemBaseUnknown_var source) : _source{std::move(source)} {}

    /// The copy of the source, without a father; null, with a report, on failure, which leaves no copy behind once
    /// it was made.
    ZemISpecObject_var CloneInto(const ZemIContainer_var& container);

protected:
    ~CloneVisitor() = default;

    /// Does nothing to a copy that knows no activation.
    static HRESULT Activate(const ZemBaseUnknown_var& copy);

private:
    virtual HRESULT Prepare(const ZemBaseUnknown_var& copy, bool isCopyOfSource) = 0;
    HRESULT Visit(const ZemBaseUnknown_var& original, const ZemBaseUnknown_var& copy) final;

    ZemBaseUnknown_var _source;
    ZemISpecObject_var _copy;
};
