#pragma once

#include "ZemExport.h"
#include "ZemGraphicAttributeSet.h"
#include "ZemResult.h"

#include <optional>

enum class ZemVisPropertyType {
    Color = 0,
    Symbol = 1,
    Opacity = 2,
    LineType = 3,
    Width = 4,
    Inheritance = 5,
    Layer = 6,
    Show = 7,
    Pick = 8,
    All = 12,
};

/// What of an object a property is meant for.
enum class ZemVisGeomType { Global = 0, Point = 1, Surface = 2, Line = 3 };

/// Some graphic properties; each is either given or not.
struct ZEM_EXPORT ZemVisPropertiesValues {
    std::optional<std::uint32_t> color{}; ///< As a colour word.
    std::optional<unsigned> symbol{};
    std::optional<unsigned> lineType{};
    std::optional<unsigned> width{};

    /// E_FAIL when no colour is given.
    HRESULT GetColor(unsigned& red, unsigned& green, unsigned& blue) const;

    /// E_INVALIDARG for a component above 255.
    HRESULT SetColor(unsigned red, unsigned green, unsigned blue, unsigned alpha = 255);
    void ResetColor() { color.reset(); }

    /// Takes over those that `other` gives.
    ZemVisPropertiesValues& operator+=(const ZemVisPropertiesValues& other);

    /// Those of one type.
    ZemVisPropertiesValues Select(ZemVisPropertyType type) const;

    /// Writes those that are given into `set`.
    void ApplyTo(ZemGraphicAttributeSet& set) const;

    bool operator==(const ZemVisPropertiesValues&) const = default;
};
