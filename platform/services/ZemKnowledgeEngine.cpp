#include "ZemKnowledgeEngine.h"

#include "ZemDictionary.h"
#include "ZemIAddTypeLibrary.h"
#include "ZemIInstance.h"

namespace {
ZemKnowledgeEngine* running = nullptr;
}

HRESULT ZemTypeDictionary::AddPackage(const ZemUnicodeString& package)
{
    if (package.empty()) return E_INVALIDARG;
    _packages.try_emplace(package);
    return S_OK;
}

HRESULT ZemTypeDictionary::CreateType(const ZemUnicodeString& name, const ZemUnicodeString& displayName,
                                      ZemIType_var& type) const
{
    if (name.empty()) return E_INVALIDARG;
    type = ZemMake<ZemIType>(name, displayName);
    return S_OK;
}

HRESULT ZemTypeDictionary::AddTypeToPackage(const ZemIType_var& type, const ZemUnicodeString& package)
{
    return type ? Add(type, type->name, package) : E_INVALIDARG;
}

HRESULT ZemTypeDictionary::AddFunctionToPackage(const ZemIQorFunction_var& function, const ZemUnicodeString& package)
{
    return function ? Add(function, function->name, package) : E_INVALIDARG;
}

ZemIType_var ZemTypeDictionary::FindType(const ZemUnicodeString& name, const ZemUnicodeString& package) const
{
    return Find(name, package);
}

ZemIQorFunction_var ZemTypeDictionary::FindFunction(const ZemUnicodeString& name, const ZemUnicodeString& package) const
{
    return Find(name, package);
}

HRESULT ZemTypeDictionary::Add(const ZemBaseUnknown_var& entry, const ZemUnicodeString& name,
                               const ZemUnicodeString& package)
{
    if (!_packages.contains(package)) return E_FAIL;
    _packages[package][name] = entry;
    return S_OK;
}

ZemBaseUnknown_var ZemTypeDictionary::Find(const ZemUnicodeString& name, const ZemUnicodeString& package) const
{
    for (const auto& [packageName, entries] : _packages)
        if ((package.empty() || package == packageName) && entries.contains(name)) return entries.at(name);
    return {};
}

ZemBaseUnknown_var ZemQorVolatileFactory::CreateObjectValue(const ZemBaseUnknown_var& object) const
{
    return ZemIInstance_var{object};
}

ZemKnowledgeEngine::ZemKnowledgeEngine() : _outer{std::exchange(running, this)} {}

ZemKnowledgeEngine::~ZemKnowledgeEngine()
{
    running = _outer;
}

bool ZemKnowledgeEngine::LoadTypeLibrary(std::string_view className)
{
    const ZemIAddTypeLibrary_var library = ZemInstantiateComponent(className);
    if (library) library->Add();
    return static_cast<bool>(library);
}

const ZemQorVolatileFactory* ZemParmDictionary::GetVolatileFactory()
{
    return running ? &running->values : nullptr;
}

ZemTypeDictionary* ZemGlobalFunctions::GetTypeDictionary()
{
    return running ? &running->types : nullptr;
}

const ZemParmDictionary* ZemQorGlobalFunctions::GetParmDictionary()
{
    return running ? &running->parameters : nullptr;
}

const ZemQorFunctionFactory* ZemQorGlobalFunctions::GetFunctionFactory()
{
    return running ? &running->functions : nullptr;
}
