// Tells the knowledge engine which of its types symbols, ports and routes have.

#include "ZemGolInstanceAdapt.h"
#include "ZemRegistration.h"
#include "knowledge/Vocabulary.h"

namespace {

// Gives the package name for all three kinds of object, so that a derived class adds just its type
// name. The package is the one to which ZemOrvSymbolAttributesDictionary adds these types.
class DiagramInstance : public ZemGolInstanceAdapt {
    ZemUnicodeString GetPackageName() const override { return OrvVocabulary::kTypePackage; }
};

} // namespace

// The name comes from the same constant with which the dictionary creates the type. If the two
// differed, an instance would name a type that the dictionary had not declared.
class ZemEOrvSymbolInstance final : public DiagramInstance {
    ZemUnicodeString GetTypeName() const override { return OrvVocabulary::kSymbolType; }
};

class ZemEOrvPortInstance final : public DiagramInstance {
    ZemUnicodeString GetTypeName() const override { return OrvVocabulary::kPortType; }
};

class ZemEOrvRouteInstance final : public DiagramInstance {
    ZemUnicodeString GetTypeName() const override { return OrvVocabulary::kRouteType; }
};

// Each class is tied twice to its object type, once for each interface.
ZEM_REGISTER_TIE(ZemEOrvSymbolInstance, ZemIInstance, DataExtension, "OrvSymbolInstance");
ZEM_REGISTER_TIE(ZemEOrvSymbolInstance, ZemIInstanceAttributes, DataExtension, "OrvSymbolInstance");
ZEM_REGISTER_TIE(ZemEOrvPortInstance, ZemIInstance, DataExtension, "OrvPortInstance");
ZEM_REGISTER_TIE(ZemEOrvPortInstance, ZemIInstanceAttributes, DataExtension, "OrvPortInstance");
ZEM_REGISTER_TIE(ZemEOrvRouteInstance, ZemIInstance, DataExtension, "OrvRoute");
ZEM_REGISTER_TIE(ZemEOrvRouteInstance, ZemIInstanceAttributes, DataExtension, "OrvRoute");
