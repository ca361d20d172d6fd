/*
 * Fills the engine as it is constructed: the package first, then the type placed in it, the
 * vocabulary and the type library.
 */
#include "ZemHostKnowledge.h"

#include "ZemMsgCatalog.h"

ZemHost::Knowledge::Knowledge()
{
    constexpr const char* kPackage = "HostPackage";
    types.AddPackage(kPackage);
    types.AddTypeToPackage(ZemMake<ZemIType>("ORVView", "Diagram view"), kPackage);

    ZemMsgCatalog::Define("Vandrell",
                          {{"Symbol", "Diagram symbol"}, {"Port", "Diagram port"}, {"Route", "Diagram route"}});
    LoadTypeLibrary("ZemOrvSymbolAttributesDictionary");
}
