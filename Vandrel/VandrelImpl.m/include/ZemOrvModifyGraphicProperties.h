#pragma once

#include "ZemNotifications.h"

/// Tells the drawing of its subject to show or to take back the temporary graphic properties, without a rebuild.
class VANDREL_EXPORT ZemOrvModifyGraphicProperties : public ZemModify {
public:
    using DeclaredClass = ZemOrvModifyGraphicProperties;
    using ZemModify::ZemModify;

    static ZemMetaClass* MetaObject();
    static const IID& ClassId() { return MetaObject()->GetClassId(); }
    static const char* ClassName() { return "ZemOrvModifyGraphicProperties"; }

    /// Null: without a subject there is no notification, so it cannot be made by its name.
    static ZemBaseUnknown* CreateItself() { return nullptr; }

    /// A new notification with the same subject.
    ZemHandle<ZemOrvModifyGraphicProperties> Clone() const { return ZemMake<ZemOrvModifyGraphicProperties>(*this); }

private:
    ZemMetaClass* GetDeclaredMetaObject() const override { return MetaObject(); }
};
