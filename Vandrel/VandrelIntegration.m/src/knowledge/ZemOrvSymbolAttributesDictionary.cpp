/*
 * Adds the diagram types and the view functions to the dictionaries of the knowledge engine. Add
 * creates the type package first, then DeclareObjectTypes fills it, and DeclareViewFunctions runs
 * only if that succeeded. Both work from the constant tables, so a further type or function starts
 * with a new row there. Nothing is undone on failure: what was declared before it stays declared.
 */
#include "ZemIAddTypeLibrary.h"
#include "ZemKnowledgeEngine.h"
#include "ZemMsgCatalog.h"
#include "ZemOrvChecks.h"
#include "ZemRegistration.h"
#include "knowledge/Vocabulary.h"
#include "knowledge/ZemHuxOrvViewEval.h"

namespace {

using namespace OrvVocabulary;

constexpr const char* kMessageCatalog = "Vandrell";
constexpr const char* kFunctionPackage = "OrvViewMethodPackage";

// The loop over the table unpacks the fields by position, so their order here must match the names
// bound there.
struct ObjectType {
    const char* name;
    const char* messageKey;
};

struct ViewFunction {
    const char* name;
    const char* outputName;
    ZemIQorFunction::Evaluator evaluator;
};

// The first column holds the names that the instance classes answer; the second holds keys into
// the message catalog for the displayed names.
constexpr ObjectType kObjectTypes[] = {{kSymbolType, "Symbol"}, {kPortType, "Port"}, {kRouteType, "Route"}};
constexpr ViewFunction kViewFunctions[] = {{"GetSymbols", "symbols", &ZemHuxOrvViewEval::GetSymbols},
                                           {"GetRoutes", "routes", &ZemHuxOrvViewEval::GetRoutes}};

HRESULT DeclareObjectTypes(ZemTypeDictionary& types)
{
    for (const auto& [name, messageKey] : kObjectTypes) {
        ZemIType_var type;
        const ZemUnicodeString displayName = ZemMsgCatalog::BuildMessage(kMessageCatalog, messageKey, "");
        ORV_CHECK_CALL(types.CreateType(name, displayName, type), E_UNEXPECTED);
        // The package has to exist by now; Add creates it before calling this function.
        ORV_CHECK_CALL(types.AddTypeToPackage(type, kTypePackage), E_UNEXPECTED);
    }
    return S_OK;
}

void DeclareViewFunctions(ZemTypeDictionary& types, const ZemParmDictionary& parameters)
{
    ORV_CHECK_CALL(types.AddPackage(kFunctionPackage));
    const ZemQorFunctionFactory* factory = ZemQorGlobalFunctions::GetFunctionFactory();
    ORV_CHECK_HANDLE(factory);
    // The evaluators answer through SetBoolean, so no function can be declared without the boolean
    // type.
    ORV_CHECK(parameters.GetBooleanType());

    for (const auto& [name, outputName, evaluator] : kViewFunctions) {
        const ZemIQorFunction_var function = factory->CreateFunction(name, parameters.GetBooleanType(), evaluator);
        // A function that cannot be created is passed over and the next one is tried, whereas a
        // missing view type ends the whole declaration.
        if (!function) continue;
        const ZemIType_var viewType = types.FindType("ORVView");
        ORV_CHECK_HANDLE(viewType);
        // The order of the two arguments is binding: ListContents reads the view from the first
        // and writes the list to the second.
        function->AddArgument({"iComponent", viewType, ZemQorArgument::Mode::Input});
        function->AddArgument({outputName, parameters.GetListType(), ZemQorArgument::Mode::Output});
        ORV_CHECK_CALL(types.AddFunctionToPackage(function, kFunctionPackage));
    }
}

} // namespace

/// The type library of diagrams: the types of symbols, ports and routes, and the functions that list those of a view.
class ZemOrvSymbolAttributesDictionary final : public ZemBaseUnknown {
public:
    void Add()
    {
        ZemTypeDictionary* types = ZemGlobalFunctions::GetTypeDictionary();
        ORV_CHECK_HANDLE(types);
        ORV_CHECK_CALL(types->AddPackage(kTypePackage));
        const ZemParmDictionary* parameters = ZemQorGlobalFunctions::GetParmDictionary();
        ORV_CHECK_HANDLE(parameters);
        if (SUCCEEDED(DeclareObjectTypes(*types))) DeclareViewFunctions(*types, *parameters);
    }
};

ZEM_REGISTER_CREATABLE(ZemOrvSymbolAttributesDictionary, ZemIAddTypeLibrary);
