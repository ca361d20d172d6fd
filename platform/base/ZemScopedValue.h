#pragma once

#include <type_traits>
#include <utility>

/// Gives a variable another value for the length of a scope.
template <class Value>
class ZemScopedValue {
public:
    ZemScopedValue(Value& variable, std::type_identity_t<Value> value)
        : _variable{variable}, _former{std::exchange(variable, value)}
    {
    }
    ZemScopedValue(const ZemScopedValue&) = delete;
    ZemScopedValue& operator=(const ZemScopedValue&) = delete;
    ~ZemScopedValue() { _variable = _former; }

private:
    Value& _variable;
    Value _former;
};
