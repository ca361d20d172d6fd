#pragma once

#include "ZemHandle.h"

/// The base of a tie: an object that implements `Interface` by calling the methods of the same names of an extension.
/// The tie of an interface is a template named after it with the suffix `Tie`, and stands in the interface's header.
template <class Interface, class Extension>
class ZemTie : public Interface {
public:
    void BindTo(Extension& target) { _target = &target; }

protected:
    Extension& Target() const { return *_target; }

private:
    Extension* _target = nullptr;
};
