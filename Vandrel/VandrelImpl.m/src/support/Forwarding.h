#pragma once

// The ways in which a facade hands an operation on to another interface of the same object:
//
//     HRESULT AddGap(const OrvGapIntersection& gap) override { return Forward(this, &Access::AddGap, gap); }

#include "ZemHandle.h"
#include "ZemOrvChecks.h"

/// Answers what the operation answers. Without the interface: a report and `fallback`.
template <class Result, class Interface, class... Parameters, class... Arguments>
Result ForwardOr(std::type_identity_t<Result> fallback, const ZemBaseUnknown* object,
                 Result (Interface::*operation)(Parameters...), Arguments&&... arguments)
{
    const ZemHandle<Interface> target = object;
    ORV_CHECK_HANDLE(target, fallback);
    return (*target.*operation)(std::forward<Arguments>(arguments)...);
}

/// Answers the result code of the operation. Without the interface: a report and E_UNEXPECTED.
template <class Operation, class... Arguments>
HRESULT Forward(const ZemBaseUnknown* object, Operation operation, Arguments&&... arguments)
{
    return ForwardOr(E_UNEXPECTED, object, operation, std::forward<Arguments>(arguments)...);
}

/// Answers S_OK for any success of the operation. For a failure, or without the interface: a report and E_UNEXPECTED.
template <class Interface, class... Parameters, class... Arguments>
HRESULT ForwardChecked(const ZemBaseUnknown* object, HRESULT (Interface::*operation)(Parameters...),
                       Arguments&&... arguments)
{
    const ZemHandle<Interface> target = object;
    ORV_CHECK_HANDLE(target, E_UNEXPECTED);
    ORV_CHECK_CALL((*target.*operation)(std::forward<Arguments>(arguments)...), E_UNEXPECTED);
    return S_OK;
}
