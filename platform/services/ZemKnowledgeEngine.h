#pragma once

#include "ZemKnowledgeValues.h"

#include <map>

/// The types and functions that rules can name, in packages. A declaration replaces a former one of the same name.
class ZEM_EXPORT ZemTypeDictionary {
public:
    /// A package that exists keeps its contents. E_INVALIDARG for an empty name, here and below.
    HRESULT AddPackage(const ZemUnicodeString& package);
    HRESULT CreateType(const ZemUnicodeString& name, const ZemUnicodeString& displayName, ZemIType_var& type) const;

    /// E_FAIL when there is no such package.
    HRESULT AddTypeToPackage(const ZemIType_var& type, const ZemUnicodeString& package);
    HRESULT AddFunctionToPackage(const ZemIQorFunction_var& function, const ZemUnicodeString& package);

    /// An empty package name stands for all packages. Null when there is none of that name.
    ZemIType_var FindType(const ZemUnicodeString& name, const ZemUnicodeString& package = {}) const;
    ZemIQorFunction_var FindFunction(const ZemUnicodeString& name, const ZemUnicodeString& package = {}) const;

private:
    using Package = std::map<ZemUnicodeString, ZemBaseUnknown_var>;

    HRESULT Add(const ZemBaseUnknown_var& entry, const ZemUnicodeString& name, const ZemUnicodeString& package);
    ZemBaseUnknown_var Find(const ZemUnicodeString& name, const ZemUnicodeString& package) const;

    std::map<ZemUnicodeString, Package> _packages;
};

/// Makes parameters and values that belong to no document.
class ZEM_EXPORT ZemQorVolatileFactory {
public:
    ZemIQorList_var CreateList(const ZemUnicodeString& name) const { return ZemMake<ZemIQorList>(name); }

    /// An object as a knowledge value; null unless it is a knowledge instance.
    ZemBaseUnknown_var CreateObjectValue(const ZemBaseUnknown_var& object) const;
};

/// The built-in types of parameters.
class ZEM_EXPORT ZemParmDictionary {
public:
    const ZemIType_var& GetBooleanType() const { return _boolean; }
    const ZemIType_var& GetListType() const { return _list; }

    /// Null while no engine runs.
    static const ZemQorVolatileFactory* GetVolatileFactory();

private:
    ZemIType_var _boolean = ZemMake<ZemIType>("Boolean", "Boolean");
    ZemIType_var _list = ZemMake<ZemIType>("List", "List");
};

class ZEM_EXPORT ZemQorFunctionFactory {
public:
    /// A function without arguments yet; null when it lacks a return type or an evaluator.
    ZemIQorFunction_var CreateFunction(const ZemUnicodeString& name, const ZemIType_var& returnType,
                                       ZemIQorFunction::Evaluator evaluator) const
    {
        return returnType && evaluator ? ZemMake<ZemIQorFunction>(name, returnType, evaluator) : nullptr;
    }
};

/// The knowledge engine runs while this lives, and starts with an empty vocabulary. Engines nest like scopes.
class ZEM_EXPORT ZemKnowledgeEngine {
public:
    ZemKnowledgeEngine();
    ZemKnowledgeEngine(const ZemKnowledgeEngine&) = delete;
    ~ZemKnowledgeEngine();

    /// Creates the type library of that class name and has it declare its vocabulary. False when there is none.
    bool LoadTypeLibrary(std::string_view className);

    ZemTypeDictionary types;
    const ZemParmDictionary parameters;
    const ZemQorFunctionFactory functions{};
    const ZemQorVolatileFactory values{};

private:
    ZemKnowledgeEngine* _outer;
};

/// The dictionaries and factories of the running engine; null while none runs.
class ZEM_EXPORT ZemGlobalFunctions {
public:
    static ZemTypeDictionary* GetTypeDictionary();
};

class ZEM_EXPORT ZemQorGlobalFunctions {
public:
    static const ZemParmDictionary* GetParmDictionary();
    static const ZemQorFunctionFactory* GetFunctionFactory();
};
