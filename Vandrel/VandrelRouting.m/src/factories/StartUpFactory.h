#pragma once

#include "support/Features.h"

/// The base of the factories that make their features from a start-up which the host names.
class StartUpFactory : public ZemBaseUnknown {
public:
    HRESULT SetStartUp(const ZemUnicodeString& startUp, const ZemUnicodeString& catalog)
    {
        _startUp = startUp;
        _catalog = catalog;
        return S_OK;
    }

protected:
    /// A new feature without a father in the container of `neighbour`; null, with a report, on failure.
    ZemISpecObject_var InstantiateStartUp(const ZemBaseUnknown_var& neighbour) const
    {
        return InstantiateBeside(neighbour, _startUp, _catalog);
    }

private:
    ZemUnicodeString _startUp;
    ZemUnicodeString _catalog;
};
