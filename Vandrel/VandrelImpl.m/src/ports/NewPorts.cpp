/*
 * Has a new port's own factory create its main representation, with E_UNEXPECTED when either is
 * missing.
 */
#include "ports/NewPorts.h"

#include "ZemIOrvRepresentationFactory.h"
#include "ZemOrvChecks.h"

HRESULT GiveMainRepresentation(const ZemBaseUnknown_var& port)
{
    const ZemIOrvRepresentationFactory_var factory = port;
    ORV_CHECK_HANDLE(factory && factory->CreateRepresentation(), E_UNEXPECTED);
    return S_OK;
}
