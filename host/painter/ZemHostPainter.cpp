#include "ZemHostPainter.h"

#include "ZemCanvas.h"
#include "ZemHostText.h"
#include "ZemTamCatalogPreviewAdapter.h"

#include <cairo-svg.h>
#include <cairo.h>

namespace {

// In units of the drawing.
constexpr double kWidthPerThickness = 0.175;
constexpr double kLeastMargin = 1;

constexpr double kMarginShare = 0.03;
constexpr double kLargestSide = 8192; ///< In pixels or points.
constexpr double kPointsPerMillimetre = 72 / 25.4;
constexpr double kThinnestPixels = 1;
constexpr double kThinnestPoints = 0.25;
constexpr double kCapitalHeight = 0.73; ///< As a share of the font size.
constexpr double kSmallestFont = 0.5;   ///< In pixels or points; less is not painted.
constexpr std::uint32_t kWhite = 0xFFFFFF;

using Surface = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;

Surface Own(cairo_surface_t* surface)
{
    return {surface, &cairo_surface_destroy};
}

/// As 0xRRGGBB. The alpha byte is not an opacity: the library draws visible lines with 0 there.
std::uint32_t ColorOf(const ZemGraphicAttributeSet& attributes)
{
    switch (attributes.GetColorIndex()) {
    case 126: return 0x1F8F3A;
    case 246: return 0xD02020;
    case 247: return 0xE08A00;
    default: return attributes.color >> 8;
    }
}

/// The lengths of dashes and blanks, in line widths. Line types up to the standard one are solid.
std::vector<double> DashesOf(unsigned lineType)
{
    static const std::vector<double> patterns[] = {{8, 5}, {12, 4, 0.5, 4}, {0.5, 3}, {12, 4, 0.5, 4, 0.5, 4}};
    if (lineType <= ZemGraphicAttributeSet::kSolidLine) return {};
    return patterns[(lineType - ZemGraphicAttributeSet::kSolidLine - 1) % std::size(patterns)];
}

/// Whether the font machinery takes the character. It refuses the noncharacters of Unicode, and a text that holds one
/// would spoil the context for good.
bool IsPaintable(char32_t character)
{
    const bool isNoncharacter = (character >= 0xFDD0 && character <= 0xFDEF) || (character & 0xFFFE) == 0xFFFE;
    return character != 0 && character != kZemMalformedCharacter && !isNoncharacter;
}

/// The text with the replacement character in place of each character that cannot be painted, a malformed byte or a
/// NUL among them, so that the rest of it is painted and the gap shows.
ZemUnicodeString PaintableText(std::string_view text)
{
    constexpr std::string_view kReplacement = "\xEF\xBF\xBD";
    ZemUnicodeString paintable;
    paintable.reserve(text.size());
    while (!text.empty()) {
        const std::string_view rest = text;
        const bool isPaintable = IsPaintable(ZemTakeCharacter(text));
        paintable += isPaintable ? rest.substr(0, rest.size() - text.size()) : kReplacement;
    }
    return paintable;
}

/// The area of the drawing that a picture shows.
ZemMathBox2D FrameOf(const ZemRep& top)
{
    ZemMathBox2D extent = ZemMeasureExtent(top);
    if (extent.IsEmpty()) extent.Include(ZemMathPoint2D{});
    return extent.Grown(std::max(kLeastMargin, kMarginShare * std::max(extent.Width(), extent.Height())));
}

ZemMathVector2D SizeOf(const ZemMathBox2D& frame, double scale)
{
    const ZemMathVector2D size = frame.high - frame.low;
    return size * std::min(scale, kLargestSide / std::max(size.x, size.y));
}

class Painter final : public ZemCanvas {
public:
    /// Centres `frame` on a surface of `size`. No line is painted thinner than `thinnest`, in the surface's units.
    Painter(cairo_surface_t* surface, const ZemMathBox2D& frame, const ZemMathVector2D& size, double thinnest)
        : _cairo{cairo_create(surface)}, _scale{std::min(size.x / frame.Width(), size.y / frame.Height())},
          _toSurface{ZemMathTransformation2D{{_scale, 0, 0, -_scale}, size / 2} *
                     ZemMathTransformation2D{-frame.Center().AsVector()}},
          _thinnest{thinnest}
    {
        cairo_set_line_cap(_cairo, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_join(_cairo, CAIRO_LINE_JOIN_ROUND);
        cairo_select_font_face(_cairo, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    }

    Painter(const Painter&) = delete;
    ~Painter() { cairo_destroy(_cairo); }

    bool Paint(const ZemRep& top, std::uint32_t background)
    {
        SetColor(background);
        cairo_paint(_cairo);
        Draw(top);
        return cairo_status(_cairo) == CAIRO_STATUS_SUCCESS;
    }

private:
    void DrawPolyline(const ZemListValZemMathPoint2D& points, const Pen& pen) override
    {
        for (const ZemMathPoint2D& point : points) {
            const auto [x, y] = _toSurface * point;
            cairo_line_to(_cairo, x, y);
        }
        Stroke(pen.attributes);
    }

    void DrawArc(const Zem2DArcCircleGP& arc, const Pen& pen) override
    {
        // From the unit circle to the surface.
        const ZemMathTransformation2D map =
            _toSurface * pen.frame *
            ZemMathTransformation2D{ZemMath2x2Matrix::Scaling(arc.radius), arc.center.Widened().AsVector()};
        if (!IsFinite(map) || !std::isnormal(map.GetMatrix().Determinant()) ||
            !std::isfinite(arc.endAngle - arc.startAngle))
            return;

        const auto& first = map.GetMatrix().GetFirstColumn();
        const auto& second = map.GetMatrix().GetSecondColumn();
        const cairo_matrix_t matrix{first.x, first.y, second.x, second.y, map.GetVector().x, map.GetVector().y};
        cairo_set_matrix(_cairo, &matrix);
        cairo_arc(_cairo, 0, 0, 1, arc.startAngle, std::min<double>(arc.endAngle, arc.startAngle + 2 * ZemPI));
        cairo_identity_matrix(_cairo);
        Stroke(pen.attributes);
    }

    /// Centres the text in its box, and keeps it legible however the box is turned, mirrored or stretched.
    void DrawText(const Zem2DGeometricTextGP& text, const Pen& pen) override
    {
        const ZemMathTransformation2D map = _toSurface * pen.frame;
        const ZemMathPoint2D center = map * text.GetBox().Center();
        const double fontSize = text.height * map.GetMatrix().GetSecondColumn().Norm();
        if (!IsFinite(center) || !(fontSize >= kSmallestFont)) return;
        const ZemUnicodeString paintable = PaintableText(text.text);

        cairo_translate(_cairo, center.x, center.y);
        cairo_rotate(_cairo, LegibleAngle(map.GetMatrix().GetFirstColumn()));
        cairo_set_font_size(_cairo, fontSize);
        cairo_text_extents_t extents;
        cairo_text_extents(_cairo, paintable.c_str(), &extents);
        cairo_move_to(_cairo, -extents.x_advance / 2, kCapitalHeight * fontSize / 2);
        cairo_text_path(_cairo, paintable.c_str());
        SetColor(ColorOf(pen.attributes));
        cairo_fill(_cairo);
        cairo_identity_matrix(_cairo);
    }

    /// The angle on the surface at which a text along `baseline` reads from the left or from below.
    static double LegibleAngle(const ZemMathVector2D& baseline)
    {
        constexpr double kAlmostUpright = ZemPIBY2 - 1e-3;
        const double angle = std::atan(baseline.y / baseline.x);
        return angle > kAlmostUpright ? angle - ZemPI : std::isnan(angle) ? 0 : angle;
    }

    void Stroke(const ZemGraphicAttributeSet& attributes)
    {
        const double width = std::max(attributes.GetThickness() * kWidthPerThickness * _scale, _thinnest);
        std::vector<double> dashes = DashesOf(attributes.GetLineType());
        for (double& dash : dashes) dash *= width;

        SetColor(ColorOf(attributes));
        cairo_set_line_width(_cairo, width);
        cairo_set_dash(_cairo, dashes.data(), static_cast<int>(dashes.size()), 0);
        cairo_stroke(_cairo);
    }

    void SetColor(std::uint32_t rgb)
    {
        cairo_set_source_rgb(_cairo, (rgb >> 16 & 0xFF) / 255.0, (rgb >> 8 & 0xFF) / 255.0, (rgb & 0xFF) / 255.0);
    }

    cairo_t* _cairo;
    double _scale;
    ZemMathTransformation2D _toSurface;
    double _thinnest;
};

[[maybe_unused]] const bool kPaintsPreviews = ZemTamCatalogPreviewAdapter::SetPainter(&ZemHost::PaintImage);

} // namespace

HRESULT ZemHost::PaintSvg(const ZemRep& top, const std::filesystem::path& file)
{
    if (!NamesAFile(file)) return E_FAIL;
    const ZemMathBox2D frame = FrameOf(top);
    const ZemMathVector2D size = SizeOf(frame, kPointsPerMillimetre);
    const Surface surface = Own(cairo_svg_surface_create(file.c_str(), size.x, size.y));
    cairo_svg_surface_set_document_unit(surface.get(), CAIRO_SVG_UNIT_PT);

    const bool isPainted = Painter{surface.get(), frame, size, kThinnestPoints}.Paint(top, kWhite);
    cairo_surface_finish(surface.get());
    return isPainted && cairo_surface_status(surface.get()) == CAIRO_STATUS_SUCCESS ? S_OK : E_FAIL;
}

HRESULT ZemHost::PaintPng(const ZemRep& top, const std::filesystem::path& file, double pixelsPerUnit)
{
    const ZemMathBox2D frame = FrameOf(top);
    const ZemMathVector2D exactSize = SizeOf(frame, pixelsPerUnit);
    if (!(pixelsPerUnit > 0) || !IsFinite(exactSize) || !NamesAFile(file)) return E_FAIL;

    const ZemMathVector2D size{std::ceil(exactSize.x), std::ceil(exactSize.y)};
    const Surface surface =
        Own(cairo_image_surface_create(CAIRO_FORMAT_RGB24, static_cast<int>(size.x), static_cast<int>(size.y)));
    const bool isPainted = Painter{surface.get(), frame, size, kThinnestPixels}.Paint(top, kWhite);
    return isPainted && cairo_surface_write_to_png(surface.get(), file.c_str()) == CAIRO_STATUS_SUCCESS ? S_OK : E_FAIL;
}

std::unique_ptr<ZemPixelImage> ZemHost::PaintImage(const ZemRep& top, int width, int height, std::uint32_t background)
{
    if (std::min(width, height) < 1 || std::max(width, height) > kLargestSide) return nullptr;
    auto image =
        std::make_unique<ZemPixelImage>(ZemPixelImage{width, height, std::vector<std::uint32_t>(width * height)});
    const Surface surface =
        Own(cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(image->pixels.data()),
                                                CAIRO_FORMAT_ARGB32, width, height, width * sizeof(std::uint32_t)));

    const bool isPainted =
        Painter{surface.get(), FrameOf(top), ZemMathVector2D(width, height), kThinnestPixels}.Paint(top, background);
    cairo_surface_flush(surface.get());
    return isPainted ? std::move(image) : nullptr;
}
