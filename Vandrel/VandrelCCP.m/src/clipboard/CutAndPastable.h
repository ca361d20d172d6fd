#pragma once

#include "ZemOrvComponentCCPAdapter.h"
#include "ZemRegistration.h"

/// Ties a class to `ZemICutAndPastable`, under the meta class of `Parent`.
#define ORV_REGISTER_CUT_AND_PASTABLE(Class, Parent, lateType)                                                         \
    ZEM_REGISTER_ENTRY(TIE, ZemICutAndPastableTie<Class>, Class, ZemICutAndPastable, Parent, nullptr, CodeExtension,   \
                       lateType)
