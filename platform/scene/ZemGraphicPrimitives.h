#pragma once

#include "ZemMathLists.h"
#include "ZemSceneValues.h"
#include "ZemUnicodeString.h"

#include <variant>

struct Zem2DLineGP {
    enum Kind {
        Segments = 0, ///< Points 1 and 2 make a segment, then 3 and 4, and so on.
        Connected = 1,
    };

    Zem2DLineGP(const ZemListValZemMathPoint2D& vertices, Kind lineKind)
        : points(vertices.begin(), vertices.end()), kind{lineKind}
    {
    }

    std::vector<ZemMathPoint2Df> points;
    Kind kind;
};

/// Runs counter-clockwise; the angles are in radians.
struct Zem2DArcCircleGP {
    Zem2DArcCircleGP(const ZemMathPoint2D& arcCenter, double arcRadius, double start, double end)
        : center{arcCenter}, radius{static_cast<float>(arcRadius)},
          startAngle{static_cast<float>(start)}, endAngle{static_cast<float>(end)}
    {
    }

    ZemMathPoint2Df center;
    float radius;
    float startAngle;
    float endAngle;
};

enum class ZemSymbolType {
    Cross = 1,
    Dot = 8,
    FirstOutline = 18, ///< It and the eleven values after it are squares, triangles, arrows and the like.
};

/// A small sign that marks a point.
struct Zem2DMarkerGP {
    ZemMathPoint2Df position;
    ZemSymbolType type;
};

/// A sign of a given width.
struct Zem2DSymbolGP {
    ZemMathPoint2Df position;
    float size;
    ZemSymbolType type;
};

/// One line of text, in a box whose lower left corner is `position`.
struct ZEM_EXPORT Zem2DGeometricTextGP {
    /// The width and height of the box of a text, taking each character, and each malformed byte, to be of average
    /// width.
    static ZemMathVector2D Measure(const ZemUnicodeString& text, double height);

    ZemMathBox2D GetBox() const { return {position.Widened(), position.Widened() + Measure(text, height)}; }

    ZemMathPoint2Df position;
    ZemUnicodeString text;
    float height;
};

using ZemGraphicPrimitive =
    std::variant<Zem2DLineGP, Zem2DArcCircleGP, Zem2DMarkerGP, Zem2DSymbolGP, Zem2DGeometricTextGP>;
