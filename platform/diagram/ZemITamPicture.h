/*
 * Adds no method of its own: an object says all by answering the interface.
 */
#pragma once

#include "ZemHandle.h"

ZEM_DECLARE_HANDLE(ZemITamPicture);

/// Marks a picture.
class ZEM_EXPORT ZemITamPicture : public ZemBaseUnknown {
    ZEM_DECLARE_INTERFACE(ZemITamPicture);
};
