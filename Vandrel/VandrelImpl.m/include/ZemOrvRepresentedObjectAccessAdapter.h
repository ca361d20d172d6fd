#pragma once

#include "ZemIOrvRepresentedObjectAccess.h"

/// Keeps one represented object as a universal link, and tells the listening texts when it changes. An extension that
/// supports several represented objects supplies the two list operations.
class VANDREL_EXPORT ZemOrvRepresentedObjectAccessAdapter : public ZemIOrvRepresentedObjectAccess {
public:
    using LinkResolutionStatus = ZemOmbLinkStatusServices::LinkResolutionStatus;

    HRESULT SetRepresentedObject(const PLMIOmbVirtualObjectDescriptor_var& descriptor) override;
    HRESULT GetRepresentedObject(PLMIOmbVirtualObjectDescriptor_var& descriptor, LinkResolutionStatus* status) override;
    HRESULT SetRepresentedObjects(const ZemListValZemBaseUnknown_var& objects) override;
    HRESULT GetRepresentedObjects(ZemListValZemBaseUnknown_var& objects) override;

protected:
    /// Store and read, without telling anybody. A failure to store keeps the former link.
    virtual HRESULT SetRepresentedObjectInternal(const PLMIOmbVirtualObjectDescriptor_var& descriptor);
    virtual HRESULT GetRepresentedObjectInternal(PLMIOmbVirtualObjectDescriptor_var& descriptor,
                                                 LinkResolutionStatus* status);

    /// Both answer E_NOTIMPL here.
    virtual HRESULT SetRepresentedObjectsInternal(const ZemListValZemBaseUnknown_var& objects);
    virtual HRESULT GetRepresentedObjectsInternal(ZemListValZemBaseUnknown_var& objects);

private:
    bool CanStandFor(const ZemListValZemBaseUnknown_var& objects);
    void NotifyListeners(const ZemListValZemBaseUnknown_var& objects);
};
