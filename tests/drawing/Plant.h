/*
 * Builds, in member order, a sheet with symbols, labels, routes, a valve and a group, after which
 * the constructor's body changes how some of them look, stacks the two pipes and evaluates the
 * gaps. Later members are built on the sheet and on earlier symbols or routes, so the order of
 * declaration is the order of construction and must stay so.
 */
#pragma once

#include "ZemIOrvGapProperties.h"
#include "ZemIOrvStackingManager.h"
#include "ZemOrvRoutingServices.h"
#include "drawing/Scene.h"

/// A pump that feeds two tanks from a stacked port, a loose route across both pipes, a smoothed route and a group.
struct Plant {
    explicit Plant(const SheetOptions& options = {}) : sheet{options}
    {
        pump.right->SetVisuType(OrvPortCircle);
        loose->GetExtremityB()->SetVisuType(OrvPortCircle);
        DescriptionOf(smoothed)->SetVisuRepresentation(OrvVisuRepresentation::Bezier);

        const ZemIOrvStackingManager_var stacking = MainPointOf(pump.right);
        stacking->SetStack(1);
        stacking->SetStackingDistance(6);
        // Both pipes already leave this port, since the member initializers run before this body.
        // The stack number and distance are set before the stack is built from them.
        ZemOrvRoutingServices::BuildStacking(stacking);
        const ZemIOrvGapProperties_var gaps = sheet.root;
        gaps->SetGapVisuMode(OrvGapHalfCircle);
        // Comes last, so that the gaps are evaluated on the pipes as stacked.
        EvaluateGaps();
    }

    void EvaluateGaps() const { ZemOrvRoutingServices::EvaluateGaps(sheet.root, true, false, false); }

    Sheet sheet;
    TwoPortSymbol pump{sheet, {0, 0}}, upper{sheet, {120, 30}}, lower{sheet, {120, -30}};
    TwoPortSymbol spare{sheet, {0, 80}}, other{sheet, {40, 80}};
    ZemBaseUnknown_var label = AddLabel(sheet, pump.symbol, "Pump", {});
    ZemBaseUnknown_var portLabel = AddLabel(sheet, upper.right, "out", {6, 0});
    ZemIOrvRoute_var upperPipe = BuildRoute(sheet, pump.right, upper.left);
    ZemIOrvRoute_var lowerPipe = BuildRoute(sheet, pump.right, lower.left);
    ZemIOrvRoute_var loose = DrawRoute(sheet, {{95, -60}, {95, 60}});
    ZemIOrvRoute_var smoothed = DrawRoute(sheet, {{-10, -60}, {30, -60}, {30, -30}});
    ZemIOrvSymbolOnRoute_var valve = AddSymbolOnRoute(sheet, loose);
    ZemIOrvGroup_var group = Group(sheet, {spare.symbol, other.symbol});
};
