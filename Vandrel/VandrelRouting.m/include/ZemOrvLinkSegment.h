#pragma once

#include "ZemBaseUnknown.h"
#include "ZemOrvRouteCodes.h"

enum class OrvLinkAxis { X, Y };

/// A point of a link path. Link paths compute in single precision throughout.
struct OrvLinkPoint {
    float x = 0;
    float y = 0;

    float& operator[](OrvLinkAxis axis) { return axis == OrvLinkAxis::X ? x : y; }
    float operator[](OrvLinkAxis axis) const { return axis == OrvLinkAxis::X ? x : y; }
    bool operator==(const OrvLinkPoint&) const = default;
};

/// One axis-parallel step of a link path, with the rule that places one of its points from the other.
class VANDREL_EXPORT ZemOrvLinkSegment : public ZemBaseUnknown {
    ZEM_DECLARE_CLASS(ZemOrvLinkSegment, ZemBaseUnknown);

public:
    enum class Kind {
        FixedLength,
        Aligned,      ///< As long as its neighbours make it: it only follows them across its axis.
        Proportional, ///< Covers a share, its factor, of the span of the whole path along its axis.
    };

    /// A segment of fixed length ignores the factor.
    ZemOrvLinkSegment(Kind kind, OrvDirectionCode direction, float factor, float length);

    Kind GetKind() const { return _kind; }
    OrvDirectionCode GetDirection() const { return _direction; }
    float GetLength() const { return _length; }
    void SetLength(float length) { _length = length; }
    OrvLinkPoint GetStartPoint() const { return _start; }
    void SetStartPoint(OrvLinkPoint start) { _start = start; }
    OrvLinkPoint GetEndPoint() const { return _end; }
    void SetEndPoint(OrvLinkPoint end) { _end = end; }

    /// Places one point from the other; false when that does not fix both of its coordinates.
    bool ComputeEndPoint();
    bool ComputeStartPoint();

    /// Turns the direction round and leaves the points.
    void Reverse();

private:
    bool Place(OrvLinkPoint& point, OrvLinkPoint from, OrvDirectionCode direction) const;

    OrvDirectionCode _direction;
    float _length;
    float _factor;
    Kind _kind;
    OrvLinkPoint _start;
    OrvLinkPoint _end;
};
