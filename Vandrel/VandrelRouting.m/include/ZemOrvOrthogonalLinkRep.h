#pragma once

#include "ZemOrvBaseLinkRep.h"

/// A link path of two to five axis-parallel segments, whose shape follows from the directions of the ends and from
/// where they lie to each other. Ends that are at most 1 apart on both axes get no segment, nor do ends of which one
/// has the direction `None`.
class VANDREL_EXPORT ZemOrvOrthogonalLinkRep : public ZemOrvBaseLinkRep {
    ZEM_DECLARE_CLASS(ZemOrvOrthogonalLinkRep, ZemOrvBaseLinkRep);

public:
    /// Keeps the segments while the ends keep their directions and their sides; otherwise chooses new ones.
    void SetExtremities(OrvLinkEnd start, OrvLinkEnd end) override;
    HRESULT ComputePath() override;

protected:
    /// The segments of a fresh path between the ends, not yet laid out.
    static std::vector<ZemOrvLinkSegment> CreateSegments(const OrvLinkEnd& start, const OrvLinkEnd& end);

    void AddSegment(ZemOrvLinkSegment::Kind kind, OrvDirectionCode direction, float factor, float length);

    std::vector<ZemOrvLinkSegment> _segments;

private:
    void MoveApart(OrvLinkEnd& start, OrvLinkEnd& end) const;
    bool CanKeepSegments(const OrvLinkEnd& start, const OrvLinkEnd& end) const;
    void LayOutSegments();
};
