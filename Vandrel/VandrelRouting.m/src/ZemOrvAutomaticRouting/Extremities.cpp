#include "Contacts.h"
#include "Operations.h"
#include "Traces.h"

namespace routing {
namespace {

/// An end of the route while its stub is being settled. All lengths run along its direction.
struct Extremity {
    int number;
    Line ray;
    int& box;
    int& stubBox;
    double clearance;       ///< The straight length still asked for outside the own box.
    double innerLength = 0; ///< The length needed to leave the own box.
    double limit = 0;       ///< The longest stub there is room for.
    double stubLength = 0;

    Point StubEnd() const { return ray.At(stubLength); }
};

class Reconciliation {
public:
    explicit Reconciliation(Router& router)
        : _router{router}, _trace{router.trace}, _start{1,
                                                        {router._AutoStartPoint, router._AutoStartDir},
                                                        router._AutoStartBox,
                                                        router._AutoStartStubBox,
                                                        router._AutoStartClearance},
          _end{2,
               {router._AutoEndPoint, router._AutoEndDir},
               router._AutoEndBox,
               router._AutoEndStubBox,
               router._AutoEndClearance}
    {
    }

    void Run()
    {
        const auto ends = {&_start, &_end};
        for (Extremity* end : ends) LeaveOwnBox(*end);
        Dump("===== DUMP BEFORE BOX FILTERING =====", Limits::Hidden);
        for (Extremity* end : ends) DropBoxesAroundPoint(*end);
        Dump("===== DUMP BEFORE MAX CLEARANCE COMPUTING =====");
        for (Extremity* end : ends) FixStubLength(*end);
        Dump("===== DUMP AFTER EXTREMITY CHECKING =====");
        for (Extremity* end : ends) FreeStubEnd(*end);
        Dump("===== DUMP AFTER SECOND POINT CHECKING =====");

        _router._AutoStartClearance = _start.stubLength;
        _router._AutoEndClearance = _end.stubLength;
        for (Extremity* end : ends) AddStubBox(*end);
        if (_trace.Dumps()) DumpStubs(_router);
        EraseIgnoredBoxes();
    }

private:
    Extremity& Opposite(const Extremity& end) { return &end == &_start ? _end : _start; }

    bool IsConsidered(int box) const { return _router.BoxAt(box).IsOuterLoop() && !_ignored.Contains(box); }

    void DropClearanceOf(int box)
    {
        if (box != 0) _router.ChangeBox(box).DropClearance();
    }

    /// Calls `visit` with each contact of the first `reach` of the extremity's ray with a contour.
    void ForEachContact(const Extremity& end, double reach, const Contour& contour, auto visit) const
    {
        for (int side = 1; side <= contour.Size(); ++side)
            if (const Contact contact =
                    AutoIntersectSegments(_trace, {end.ray.origin, end.ray.At(reach)}, contour.Side(side)))
                visit(contact);
    }

    void LeaveOwnBox(Extremity& end)
    {
        // Shared boxes emptied or left out since the end was named may leave its number past the boxes that the
        // computation sees, and the end then takes none, as one named out of range does.
        if (!_router.HasBox(end.box)) end.box = 0;
        if (end.box == 0 && _router.BoxCount() > 0) FindOwnBox(end);
        if (end.box != 0) MeasureInnerLength(end);
        _trace.Detail(" wclear(", end.number, ") = ", end.innerLength);
        end.limit = end.clearance + end.innerLength;
    }

    void FindOwnBox(Extremity& end)
    {
        _trace.Detail(" no box associated to the extremity ", end.number, " retrieve the smallest box");
        for (const int box : BoxesNear(_router, end.ray.origin)) {
            if (!IsConsidered(box) || AutoTestInternalPoint(_router, end.ray.origin, box) == Position::External)
                continue;
            _trace.Detail(" point internal to box or on the boundary ", box);
            if (end.box == 0 || _router.ContourOf(box).Perimeter() < _router.ContourOf(end.box).Perimeter())
                end.box = box;
        }
        if (end.box != 0) _trace.Paragraph(" extremity ", end.number, " associated to box ", end.box);
    }

    void MeasureInnerLength(Extremity& end)
    {
        const Contour offsetContour = _router.ContourOf(end.box);
        const double reach = LengthOf(offsetContour.Corners());
        const double widening = std::max(_router._AutoWidth, _router.BoxAt(end.box)._AutoBoxClearance);
        ForEachContact(end, reach, offsetContour, [&](const Contact& contact) {
            end.innerLength = std::max(end.innerLength, reach * contact.w1Min - widening);
        });

        // A symbol with a side on the route's line is an instrument that sits on the route.
        bool isInstrument = false;
        ForEachContact(end, reach, _router.ContourOf(end.box, Outline::Own),
                       [&](const Contact& contact) { isInstrument |= contact.IsOverlap(); });
        if (!isInstrument) return;
        _trace.Detail(" WARNING the box is an instrument ", end.box);
        end.innerLength = 0;
        DropClearanceOf(end.box);
    }

    void DropBoxesAroundPoint(Extremity& end)
    {
        _trace.Paragraph(" ----- check extremity -----", end.number);
        const Point& point = end.ray.origin;
        for (const int box : BoxesNear(_router, point)) {
            if (!IsConsidered(box) || !IsInternal(_router, point, box)) continue;
            _trace.Paragraph(" extremity internal or on the boundary of box ", box);
            if (box == Opposite(end).box) {
                // A route between two ports of one symbol still has to go around it.
                if (box == end.box && !IsInternal(_router, point, box, Outline::Own)) continue;
                if (!MakeRoomBeside(end, box)) return IgnoreAllBoxes();
            } else if (box != end.box) {
                _trace.Paragraph(" box ignored ", box);
                _ignored.Append(box);
            }
        }
    }

    /// Gives up the clearances of both end symbols; false when the extremity lies in the other one even so.
    bool MakeRoomBeside(Extremity& end, int oppositeBox)
    {
        _trace.Paragraph(" clearance suppressed on start and end boxes ");
        DropClearanceOf(oppositeBox);
        DropClearanceOf(end.box);
        if (AutoTestInternalPoint(_router, end.ray.origin, oppositeBox) != Position::External) return false;
        ForEachContact(end, end.clearance, _router.ContourOf(oppositeBox),
                       [&](const Contact& contact) { end.limit = std::min(end.limit, end.clearance * contact.w1Min); });
        return true;
    }

    void IgnoreAllBoxes()
    {
        _trace.Paragraph(" all the boxes are ignored ");
        _start.box = _end.box = 0;
        _ignored.RemoveAll();
        for (int box = 1; box <= _router.BoxCount(); ++box) _ignored.Append(box);
        _start.limit = _end.limit = std::min({_start.clearance, _end.clearance, _router._AutoWidth});
    }

    void FixStubLength(Extremity& end)
    {
        if (end.box == 0) {
            end.stubLength = std::min(end.clearance, end.limit);
        } else {
            double& boxClearance = _router.ChangeBox(end.box)._AutoBoxClearance;
            const double outerLength = std::max({_router._AutoWidth, end.clearance, boxClearance});
            end.stubLength = std::min(outerLength + end.innerLength, end.limit);
            boxClearance = std::min(boxClearance, end.stubLength - end.innerLength);
        }
        end.clearance = std::min(end.clearance, end.stubLength - end.innerLength);
    }

    /// Shortens the stub, or gives up obstacles, until its end lies in no other box that can yield.
    void FreeStubEnd(Extremity& end)
    {
        _trace.Paragraph(" ----- check second point of extremity -----", end.number);
        for (bool changed = true; changed;) {
            changed = false;
            for (int box = NextBoxAroundStubEnd(end, 0); box != 0; box = NextBoxAroundStubEnd(end, box))
                changed |= FreeStubEndFrom(end, box);
        }
    }

    int NextBoxAroundStubEnd(const Extremity& end, int after) const
    {
        for (const int box : BoxesNear(_router, end.StubEnd()))
            if (box > after && box != end.box && IsConsidered(box) && IsInternal(_router, end.StubEnd(), box))
                return box;
        return 0;
    }

    /// Answers whether the stub has changed.
    bool FreeStubEndFrom(Extremity& end, int box)
    {
        const auto report = [&](const char* outcome) {
            _trace.Paragraph(" second point internal or on the boundary of box ", box, outcome);
        };
        double& boxClearance = _router.ChangeBox(box)._AutoBoxClearance;
        const bool hasClearance = boxClearance > kFine;
        if (!hasClearance && end.clearance > kFine) {
            report(" suppress route clearance");
            end.clearance = 0;
            if (end.box == 0) end.stubLength = 0;
            return true;
        }
        if (hasClearance && AutoTestInternalPoint(_router, end.StubEnd(), box, Outline::Own) == Position::External) {
            report(" clearance suppressed");
            boxClearance = 0;
            if (box == Opposite(end).box) DropClearanceOf(end.box);
        } else {
            report(" ignored");
            _ignored.Append(box);
        }
        return ShrinkStub(end);
    }

    bool ShrinkStub(Extremity& end)
    {
        if (end.box == 0 || _router.BoxAt(end.box)._AutoBoxClearance == end.clearance) return false;
        end.clearance = std::min(_router.BoxAt(end.box)._AutoBoxClearance, end.clearance);
        DropClearanceOf(end.box);
        end.stubLength = std::min(end.innerLength + end.clearance, end.limit);
        return true;
    }

    /// Keeps the rest of the route off the stub. Side 3 of the box lies across the stub's end.
    void AddStubBox(Extremity& end)
    {
        const double halfWidth = _router._AutoParallelMode && _router._AutoWidth > 0 ? _router._AutoWidth : 1.0;
        const auto& [point, direction] = end.ray;
        const Point left = point + halfWidth * LeftNormal(direction);
        const Point right = point - halfWidth * LeftNormal(direction);
        const Vector stub = end.stubLength * direction;
        AddBareBox(_router, std::array{left - direction, right - direction, right + stub, left + stub}, 0);
        end.stubBox = _router.BoxCount();
    }

    void EraseIgnoredBoxes()
    {
        if (_ignored.IsEmpty()) return;
        for (const int box : _ignored) {
            _trace.Detail(" ------ Ignored box ", box);
            _router.ChangeBox(box).Erase();
        }
        for (const Extremity* end : {&_start, &_end}) {
            if (end->box == 0 || !_router.BoxAt(end->box).IsErased()) continue;
            _trace.Detail(" WARNING invalid start or end in collision with box ignored ", end->stubBox);
            _router.ChangeBox(end->stubBox).Erase();
        }
    }

    enum class Limits { Hidden, Shown };

    void Dump(const char* title, Limits limits = Limits::Shown) const
    {
        if (!_trace.Dumps()) return;
        PrintLine(title);
        if (limits == Limits::Shown) PrintLine(" wOpp start ", _start.limit, " end ", _end.limit);
        PrintLine(" wclear start ", _start.innerLength, " end ", _end.innerLength);
        PrintLine(" route clearance start ", _start.clearance, " end ", _end.clearance);
        DumpBoxClearances(_router);
        DumpRouter(_router, kAllRoutes);
    }

    Router& _router;
    const Tracer& _trace;
    Extremity _start;
    Extremity _end;
    ZemRawCollint _ignored; ///< The boxes that no longer count; they are erased at the end.
};

} // namespace

void ReconcileExtremities(Router& router)
{
    Reconciliation{router}.Run();
    // The obstacles take their final form here, so that no clearance found before holds.
    router.clearances = {};
}

} // namespace routing
