#pragma once

#include <cstdint>

/// How something is drawn, packed into two words. A new set is a thin black line.
struct ZemGraphicAttributeSet {
    // The colour indices that leave the colour to the colour word; all others name an entry of the host's palette.
    static constexpr unsigned kDefaultColor = 253;
    static constexpr unsigned kTrueColor = 255;

    static constexpr unsigned kSolidLine = 2;
    static constexpr unsigned kLastLineType = 55;
    static constexpr unsigned kLargestThickness = 63;

    std::uint32_t attributes = 0xFD040400;
    std::uint32_t color = 0x000000FF; ///< Red, green, blue and alpha, from the most significant byte down.

    static constexpr std::uint32_t PackColor(unsigned red, unsigned green, unsigned blue, unsigned alpha)
    {
        return (red & 0xFF) << 24 | (green & 0xFF) << 16 | (blue & 0xFF) << 8 | (alpha & 0xFF);
    }

    /// A rep that stands back cannot be picked; a bag that does is not drawn either.
    constexpr bool StandsBack() const { return Get(kStandsBack) != 0; }
    constexpr void SetStandsBack() { Set(kStandsBack, 1); }

    /// Of several primitives under the pointer, one of the highest priority is picked.
    constexpr unsigned GetPriority() const { return Get(kPriority); }
    constexpr void SetPriority(unsigned priority) { Set(kPriority, priority); }

    /// A line type or thickness that is out of range becomes 1.
    constexpr unsigned GetLineType() const { return Get(kLineType); }
    constexpr void SetLineType(unsigned lineType) { Set(kLineType, lineType <= kLastLineType ? lineType : 1); }
    constexpr unsigned GetThickness() const { return Get(kThickness); }
    constexpr void SetThickness(unsigned thickness) { Set(kThickness, thickness <= kLargestThickness ? thickness : 1); }

    constexpr unsigned GetColorIndex() const { return Get(kColorIndex); }
    constexpr void SetColorIndex(unsigned index) { Set(kColorIndex, index); }

    constexpr bool operator==(const ZemGraphicAttributeSet&) const = default;

private:
    struct Field {
        unsigned shift;
        std::uint32_t mask;
    };
    static constexpr Field kStandsBack{0, 0x1};
    static constexpr Field kPriority{4, 0xF};
    static constexpr Field kLineType{12, 0x3F};
    static constexpr Field kThickness{18, 0x3F};
    static constexpr Field kColorIndex{24, 0xFF};

    constexpr unsigned Get(Field field) const { return attributes >> field.shift & field.mask; }
    constexpr void Set(Field field, unsigned value)
    {
        attributes = (attributes & ~(field.mask << field.shift)) | (value & field.mask) << field.shift;
    }
};
