#pragma once

#include "ZemExport.h"

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

/// The 128-bit identifier of an interface or a class.
struct ZEM_EXPORT IID {
    std::array<std::uint64_t, 2> bits{};

    /// Reads the hexadecimal digits of a text such as "1AE39143-EA1C-484B-A090-4292BFF3D4EF".
    static IID Parse(std::string_view text);

    /// The identifier of what was given none: a fixed function of its name.
    static IID FromName(std::string_view name);

    auto operator<=>(const IID&) const = default;
};

enum class ENUMTypeOfClass {
    Undefined = 0,
    Implementation = 1,
    DataExtension = 2,
    CacheExtension = 3,
    CodeExtension = 4,
    Interface = 8,
};

/// Describes a class, an interface or a late type. There is one per name, and it lives as long as the process.
class ZEM_EXPORT ZemMetaClass {
public:
    /// The meta class of that name, made undefined when there is none yet: so it may be named before it is defined.
    static ZemMetaClass* Named(std::string_view name);

    ZemMetaClass(const ZemMetaClass&) = delete;

    /// Gives the meta class its kind, its parent (may be null) and, unless that is empty, an identifier of its own.
    ZemMetaClass* Define(ENUMTypeOfClass kind, const ZemMetaClass* parent, std::string_view identifier = {});

    /// Makes this the class of extensions of `type`.
    void SetExtensionOf(const ZemMetaClass* type);

    /// Makes it a kind of `name` as well, without inheriting anything.
    void AddKind(std::string_view name) { _otherKinds.emplace_back(name); }
    void SetFWname(std::string_view library) { _library = library; }

    const char* IsA() const { return _name.c_str(); }
    bool IsAKindOf(std::string_view name) const;
    const IID& GetClassId() const { return _identifier; }
    ENUMTypeOfClass GetTypeOfClass() const { return _kind; }
    const ZemMetaClass* GetParent() const { return _parent; }
    const std::string& GetFWname() const { return _library; }
    const std::vector<const ZemMetaClass*>& GetExtendedTypes() const { return _extendedTypes; }

private:
    friend class ZemDictionary;

    /// How objects of this type answer one interface; see `ZemDictionary::Resolve`.
    struct Answer {
        const struct ZemDictionaryEntry* entry = nullptr;
        std::uint32_t revision = 0;
        std::int16_t slot = -1;
        bool isItself = false;
    };

    ZemMetaClass(std::string_view name, std::size_t index);

    std::string _name;
    std::size_t _index; ///< Its rank among all meta classes.
    IID _identifier;
    ENUMTypeOfClass _kind = ENUMTypeOfClass::Undefined;
    const ZemMetaClass* _parent = nullptr;
    std::string _library;
    std::vector<std::string> _otherKinds;
    std::vector<const ZemMetaClass*> _extendedTypes;
    mutable std::vector<Answer> _answers; ///< By the rank of the interface.
    mutable std::int16_t _slotCount = 0;
};

/// The meta class of that name; null when nothing has named it.
ZEM_EXPORT ZemMetaClass* fct_FindMetaObject(std::string_view name);

/// The meta class of a registered class, which is defined by the first call.
ZEM_EXPORT ZemMetaClass* fct_RetrieveMetaObject(std::string_view name, ENUMTypeOfClass kind, const ZemMetaClass* parent,
                                                std::initializer_list<const char*> lateTypes, const char* library);
