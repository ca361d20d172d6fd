#pragma once

#include "ZemIContainer.h"

#include <functional>

/// The father of a feature; null when it has none, and, with a report, for what is no feature.
ZemISpecObject_var FatherOf(const ZemBaseUnknown_var& feature);

/// The container of a feature, or the container itself; null, with a report, for anything else.
ZemIContainer_var ContainerOf(const ZemBaseUnknown_var& object);

/// A new feature without a father in `ContainerOf(neighbour)`; null, with a report, on failure.
ZemISpecObject_var InstantiateBeside(const ZemBaseUnknown_var& neighbour, std::string_view startUp,
                                     std::string_view catalog = {});

/// Activates a new feature, and announces it as a child of its owner. E_UNEXPECTED, with a report, on failure.
HRESULT ActivateAndNotifyCreation(const ZemBaseUnknown_var& feature, const ZemBaseUnknown_var& owner);

/// Whether `feature` is `holder` or stands below it. A deleted feature has no father, and stands below nothing.
bool IsBelow(const ZemBaseUnknown_var& feature, const ZemBaseUnknown_var& holder);

/// Whether a feature is a group, whose change moves all that stands in it.
bool IsGroup(const ZemBaseUnknown& feature);

/// Calls `visit` with each feature that `feature` holds as its father, however deep, but for those below `unvisited`,
/// which is visited itself.
void VisitAllBelow(const ZemISpecObject_var& feature, const std::function<void(const ZemISpecObject_var&)>& visit,
                   const ZemBaseUnknown* unvisited = nullptr);
