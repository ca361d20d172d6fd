/*
 * An object counts as grouped when its father answers to ZemIOrvGroup.
 */
#include "ZemOrvGroupableAdapter.h"

#include "ZemIOrvGroup.h"
#include "support/Features.h"

bool ZemOrvGroupableAdapter::IsObjectInGroup()
{
    const ZemIOrvGroup_var group = FatherOf(this);
    return static_cast<bool>(group);
}
