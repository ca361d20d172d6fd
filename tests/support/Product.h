#pragma once

#include "ZemHostProduct.h"
#include "ZemIOrvRepresentedObjectAccess.h"

#include <gtest/gtest.h>

/// Lets a symbol, a port or a route stand for a new product component, which lives as long as the answer is held.
[[nodiscard]] inline ZemIPLMComponent_var Represent(const ZemIOrvRepresentedObjectAccess_var& object,
                                                    ZemPLMCoreType coreType)
{
    const ZemIPLMComponent_var component = ZemHost::CreateProductComponent({"Component", coreType});
    EXPECT_EQ(object->SetRepresentedObject(ZemHost::Designate(component)), S_OK);
    return component;
}
