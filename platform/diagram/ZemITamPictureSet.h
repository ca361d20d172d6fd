#pragma once

#include "ZemHandle.h"

ZEM_DECLARE_HANDLE(ZemITamPictureSet);

/// A set of pictures.
class ZEM_EXPORT ZemITamPictureSet : public ZemBaseUnknown {
    ZEM_DECLARE_INTERFACE(ZemITamPictureSet);

public:
    /// Appends them to `pictures`.
    virtual HRESULT GetPictures(ZemListValZemBaseUnknown_var& pictures) = 0;
    virtual HRESULT AddPicture(const ZemBaseUnknown_var& picture) = 0;
};
