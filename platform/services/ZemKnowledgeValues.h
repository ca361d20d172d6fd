#pragma once

// What the rules of the knowledge engine are made of: types, parameters, lists and functions.

#include "ZemHandle.h"
#include "ZemUnicodeString.h"

ZEM_DECLARE_HANDLE(ZemIType);
ZEM_DECLARE_HANDLE(ZemIQorParm);
ZEM_DECLARE_HANDLE(ZemIQorList);
ZEM_DECLARE_HANDLE(ZemIQorFunction);

/// A type, without a parent or attributes.
class ZEM_EXPORT ZemIType final : public ZemBaseUnknown {
    ZEM_DECLARE_INTERFACE(ZemIType);

public:
    ZemIType(ZemUnicodeString typeName, ZemUnicodeString shownAs)
        : name{std::move(typeName)}, displayName{std::move(shownAs)}
    {
    }

    const ZemUnicodeString name;
    const ZemUnicodeString displayName;
};

/// A named Boolean or object.
class ZEM_EXPORT ZemIQorParm : public ZemBaseUnknown {
    ZEM_DECLARE_INTERFACE(ZemIQorParm);

public:
    explicit ZemIQorParm(ZemUnicodeString name, ZemBaseUnknown_var object = {})
        : _name{std::move(name)}, _object{std::move(object)}
    {
    }

    const ZemUnicodeString& GetName() const { return _name; }
    bool AsBoolean() const { return _isTrue; }
    void SetBoolean(bool isTrue) { _isTrue = isTrue; }
    const ZemBaseUnknown_var& AsObject() const { return _object; }
    void SetObject(ZemBaseUnknown_var object) { _object = std::move(object); }

private:
    ZemUnicodeString _name;
    ZemBaseUnknown_var _object;
    bool _isTrue = false;
};

/// A parameter that holds a list of knowledge values.
class ZEM_EXPORT ZemIQorList final : public ZemIQorParm {
    ZEM_DECLARE_META_CLASS(ZemIQorList, ZemIQorParm, Interface, );

public:
    using ZemIQorParm::ZemIQorParm;

    void Append(ZemBaseUnknown_var value) { _items.Append(std::move(value)); }
    const ZemListValZemBaseUnknown_var& GetItems() const { return _items; }

private:
    ZemListValZemBaseUnknown_var _items;
};

/// An argument as a function declares it.
struct ZemQorArgument {
    enum class Mode { Input = 1, Output = 2 };

    ZemUnicodeString name;
    ZemIType_var type;
    Mode mode;
};

/// A function that rules can call.
class ZEM_EXPORT ZemIQorFunction final : public ZemBaseUnknown {
    ZEM_DECLARE_INTERFACE(ZemIQorFunction);

public:
    using Evaluator = void (*)(const ZemListValZemBaseUnknown_var& arguments, const ZemIQorParm_var& result);

    ZemIQorFunction(ZemUnicodeString functionName, ZemIType_var type, Evaluator evaluator)
        : name{std::move(functionName)}, returnType{std::move(type)}, _evaluator{evaluator}
    {
    }

    void AddArgument(ZemQorArgument argument) { _arguments.Append(std::move(argument)); }
    const ZemList<ZemQorArgument>& GetArguments() const { return _arguments; }

    /// Answers the result. The arguments are parameters, which the evaluator checks itself.
    ZemIQorParm_var Call(const ZemListValZemBaseUnknown_var& arguments) const
    {
        const auto result = ZemMake<ZemIQorParm>(name);
        _evaluator(arguments, result);
        return result;
    }

    const ZemUnicodeString name;
    const ZemIType_var returnType;

private:
    Evaluator _evaluator;
    ZemList<ZemQorArgument> _arguments;
};
