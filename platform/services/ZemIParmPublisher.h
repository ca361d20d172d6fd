#pragma once

#include "ZemTie.h"

#include <functional>

using ZemParmVisitor = std::function<void(const ZemBaseUnknown_var& parameter)>;

ZEM_DECLARE_HANDLE(ZemIContainer);
ZEM_DECLARE_HANDLE(ZemIParmPublisher);

/// An object that publishes knowledge parameters.
class ZEM_EXPORT ZemIParmPublisher : public ZemBaseUnknown {
    ZEM_DECLARE_INTERFACE(ZemIParmPublisher);

public:
    /// Publishes a parameter, which is a feature of `GetFactory()`; S_FALSE when it is published already.
    virtual HRESULT AppendElement(const ZemBaseUnknown_var& parameter) = 0;

    /// E_FAIL when it is not published here.
    virtual HRESULT RemoveElement(const ZemBaseUnknown_var& parameter) = 0;
    virtual bool AllowUserAppend() = 0;

    /// The container in which its parameters are to be made.
    virtual ZemIContainer_var GetFactory() = 0;

    /// Visits the parameters in the order of their publication.
    virtual void VisitChildren(const ZemParmVisitor& visit) = 0;
};

template <class Extension>
class ZemIParmPublisherTie final : public ZemTie<ZemIParmPublisher, Extension> {
    HRESULT AppendElement(const ZemBaseUnknown_var& parameter) override
    {
        return this->Target().AppendElement(parameter);
    }
    HRESULT RemoveElement(const ZemBaseUnknown_var& parameter) override
    {
        return this->Target().RemoveElement(parameter);
    }
    bool AllowUserAppend() override { return this->Target().AllowUserAppend(); }
    ZemIContainer_var GetFactory() override { return this->Target().GetFactory(); }
    void VisitChildren(const ZemParmVisitor& visit) override { this->Target().VisitChildren(visit); }
};
