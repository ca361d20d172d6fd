#pragma once

#include "ZemHandle.h"

/// Tells of a change in the model. It lives on the sender's stack for one dispatch.
class ZEM_EXPORT ZemModelNotification : public ZemBaseUnknown {
    ZEM_DECLARE_CLASS(ZemModelNotification, ZemBaseUnknown);

public:
    explicit ZemModelNotification(ZemBaseUnknown_var subject) : _subject{std::move(subject)} {}

    /// The object that has changed. It stays the same while the notification travels from child to father.
    const ZemBaseUnknown_var& GetSubject() const { return _subject; }

private:
    ZemBaseUnknown_var _subject;
};

/// The subject has changed in some way.
class ZEM_EXPORT ZemModify : public ZemModelNotification {
    ZEM_DECLARE_CLASS(ZemModify, ZemModelNotification);

public:
    using ZemModelNotification::ZemModelNotification;
};

/// Only the placement of the subject has changed.
class ZEM_EXPORT ZemTamModifyMatrix : public ZemModify {
    ZEM_DECLARE_CLASS(ZemTamModifyMatrix, ZemModify);

public:
    using ZemModify::ZemModify;
};

/// The subject has a new child.
class ZEM_EXPORT ZemAtmModifyAddChild : public ZemModify {
    ZEM_DECLARE_CLASS(ZemAtmModifyAddChild, ZemModify);

public:
    ZemAtmModifyAddChild(ZemBaseUnknown_var father, ZemBaseUnknown_var child)
        : ZemModify{std::move(father)}, _child{std::move(child)}
    {
    }

    const ZemBaseUnknown_var& GetChild() const { return _child; }

private:
    ZemBaseUnknown_var _child;
};

/// The subject is new.
class ZEM_EXPORT ZemCreate : public ZemModelNotification {
    ZEM_DECLARE_CLASS(ZemCreate, ZemModelNotification);

public:
    ZemCreate(ZemBaseUnknown_var created, ZemBaseUnknown_var father)
        : ZemModelNotification{std::move(created)}, _father{std::move(father)}
    {
    }

    const ZemBaseUnknown_var& GetFather() const { return _father; }

private:
    ZemBaseUnknown_var _father;
};
