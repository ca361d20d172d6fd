/*
 * Gives the tolerance for a type as a plain number, with no error code beside it.
 */
#pragma once

#include "ZemHandle.h"
#include "ZemTamTolerances.h"

ZEM_DECLARE_HANDLE(ZemITamTolerancesManager);

/// The tolerances of a view.
class ZEM_EXPORT ZemITamTolerancesManager : public ZemBaseUnknown {
    ZEM_DECLARE_INTERFACE(ZemITamTolerancesManager);

public:
    virtual double GetTolerance(TamToleranceType type) = 0;
};
