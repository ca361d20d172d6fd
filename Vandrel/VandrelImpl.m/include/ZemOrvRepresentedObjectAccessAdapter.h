#pragma once

#include "ZemIOrvRepresentedObjectAccess.h"

/// Keeps one represented object as a universal link, and tells the listening texts each time it is set. An extension
/// that supports several represented objects supplies the two list operations.
class VANDREL_EXPORT ZemOrvRepresentedObjectAccessAdapter : public ZemIOrvRepresentedObjectAccess {
public:
    using LinkResolutionStatus = ZemOmbLinkStatusServices::LinkResolutionStatus;

    HRESULT SetRepresentedObject(const PLMIOmbVirtualObjectDescriptor_var& descriptor) override;
    HRESULT GetRepresentedObject(PLMIOmbVirtualObjectDescriptor_var& descriptor, LinkResolutionStatus* status) override;
    HRESULT SetRepresentedObjects(const ZemListValZemBaseUnknown_var& objects) override;
    HRESULT GetRepresentedObjects(ZemListValZemBaseUnknown_var& objects) override;

protected:
    /// Store and read, without telling anybody. A descriptor that cannot be made a link keeps the former one; a null
    /// one takes the link away. Reading fails when there is no link, or it leads to nothing.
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
