/*
 * Evaluates the functions with which rules list the symbols or routes of a view. Both entry points
 * pass a reader to ListContents, which checks the arguments, reads the view and lets GiveList wrap
 * the objects for the output parameter. The boolean result reports failure, since the functions
 * return nothing.
 */
#include "knowledge/ZemHuxOrvViewEval.h"

#include "ZemIOrvSymbolSet.h"
#include "ZemKnowledgeEngine.h"
#include "ZemOrvChecks.h"

namespace {

using Objects = ZemListValZemBaseUnknown_var;
using ViewReader = HRESULT (*)(ZemIOrvSymbolSet& view, Objects& objects);

/// False when an object had to be left out, or no list could be given at all.
bool GiveList(const ZemIQorParm_var& output, const char* listName, const Objects& objects)
{
    const ZemQorVolatileFactory* factory = ZemParmDictionary::GetVolatileFactory();
    ORV_CHECK_HANDLE(output && factory, false);
    const ZemIQorList_var list = factory->CreateList(listName);
    for (const ZemBaseUnknown_var& object : objects) {
        if (const ZemBaseUnknown_var value = factory->CreateObjectValue(object))
            list->Append(value);
        else
            ORV_REPORT_NULL_HANDLE();
    }
    // The list is handed out even when it is short: of five objects with one that gets no value,
    // the caller receives four and the result false.
    output->SetObject(list);
    ORV_CHECK(list->GetItems().Size() == objects.Size(), false);
    return true;
}

bool ListContents(const Objects& arguments, const char* listName, ViewReader read)
{
    // The arguments count from 1: the view comes first and the output parameter second. A failure
    // before GiveList leaves the output untouched.
    ORV_CHECK(arguments.Size() == 2, false);
    const ZemIQorParm_var input = arguments[1];
    const ZemIOrvSymbolSet_var view = input ? input->AsObject() : nullptr;
    ORV_CHECK_HANDLE(view, false);
    Objects objects;
    ORV_CHECK_CALL(read(*view, objects), false);
    return GiveList(arguments[2], listName, objects);
}

} // namespace

void ZemHuxOrvViewEval::GetSymbols(const Objects& arguments, const ZemIQorParm_var& result)
{
    // The lambda must capture nothing, since ViewReader is a plain function pointer.
    const auto read = [](ZemIOrvSymbolSet& view, Objects& symbols) { return view.GetSymbols(symbols, true); };
    result->SetBoolean(ListContents(arguments, "symbolList", read));
}

void ZemHuxOrvViewEval::GetRoutes(const Objects& arguments, const ZemIQorParm_var& result)
{
    const auto read = [](ZemIOrvSymbolSet& view, Objects& routes) { return view.GetRoutes(routes); };
    result->SetBoolean(ListContents(arguments, "routesList", read));
}
