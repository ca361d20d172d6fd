#pragma once

#include "ZemINavigateObject.h"

ZEM_DECLARE_HANDLE(ZemIGraphNode);

/// How an object looks in the navigation tree.
class ZEM_EXPORT ZemIGraphNode : public ZemBaseUnknown {
    ZEM_DECLARE_INTERFACE(ZemIGraphNode);

public:
    /// Its late type is that of the object with the suffix "_node"; the extensions of that type dress it.
    explicit ZemIGraphNode(const ZemBaseUnknown& object);

    void SetTexts(ZemListValZemUnicodeString texts) { _texts = std::move(texts); }
    void SetIconName(ZemUnicodeString name) { _iconName = std::move(name); }
    void SetMarked(int marked) { _marked = marked; }
    void SetDimmed(int dimmed) { _dimmed = dimmed; }

    const ZemListValZemUnicodeString& GetTexts() const { return _texts; }
    const ZemUnicodeString& GetIconName() const { return _iconName; }
    int GetMarked() const { return _marked; }
    int GetDimmed() const { return _dimmed; }

private:
    ZemListValZemUnicodeString _texts;
    ZemUnicodeString _iconName;
    int _marked = 0;
    int _dimmed = 0;
};

/// The entry of one object in the navigation tree.
class ZEM_EXPORT ZemNavigInstance {
public:
    explicit ZemNavigInstance(ZemBaseUnknown_var object);

    const ZemBaseUnknown_var& GetReference() const { return _object; }
    const ZemIGraphNode_var& GetNode() const { return _node; }

    /// Dresses the node anew, after a change of the object.
    void Refresh();

    /// The entries one level down.
    std::vector<ZemNavigInstance> Expand() const;

private:
    ZemBaseUnknown_var _object;
    ZemIGraphNode_var _node;
};
