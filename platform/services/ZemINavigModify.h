#pragma once

#include "ZemNavigInstance.h"
#include "ZemTie.h"

ZEM_DECLARE_HANDLE(ZemINavigModify);

/// Dresses a node of the navigation tree for the object that it shows.
class ZEM_EXPORT ZemINavigModify : public ZemBaseUnknown {
    ZEM_DECLARE_INTERFACE(ZemINavigModify);

public:
    virtual void ModifyNode(ZemNavigInstance* instance) = 0;

    /// Changes the tool tip that the tree proposes.
    virtual void ModifyShortHelp(ZemUnicodeString& help) = 0;
    virtual void Select(bool isSelected) = 0;
    virtual bool IsSelected() = 0;
};

template <class Extension>
class ZemINavigModifyTie final : public ZemTie<ZemINavigModify, Extension> {
    void ModifyNode(ZemNavigInstance* instance) override { this->Target().ModifyNode(instance); }
    void ModifyShortHelp(ZemUnicodeString& help) override { this->Target().ModifyShortHelp(help); }
    void Select(bool isSelected) override { this->Target().Select(isSelected); }
    bool IsSelected() override { return this->Target().IsSelected(); }
};

/// The base of the extensions tied to `ZemINavigModify`. It leaves the node as it is, and keeps its selection.
class ZEM_EXPORT ZemNodeExtension : public ZemBaseUnknown {
    ZEM_DECLARE_CLASS(ZemNodeExtension, ZemBaseUnknown);

public:
    virtual void ModifyNode(ZemNavigInstance*) {}
    virtual void ModifyShortHelp(ZemUnicodeString&) {}
    void Select(bool isSelected) { _isSelected = isSelected; }
    bool IsSelected() const { return _isSelected; }

private:
    bool _isSelected = false;
};
