#pragma once

// A connection has two sides, each a connection point, an old port or a route end, and each lists the other once.

#include "ZemIOrvConnectionPointManagerAccess.h"

/// Whether a port answers for connection points of its own. The dictionary asks it at every query, since an upgrade
/// changes the answer.
inline bool OwnsConnectionPoints(ZemBaseUnknown* object)
{
    return ZemEOrvPortConnectionPointManagerAccessTestPrecond(object) != 0;
}

/// The side that stands for `component`: the main connection point of a port, otherwise the component itself. It is
/// null for what can be connected to nothing.
HRESULT FindSideOf(const ZemBaseUnknown_var& component, ZemIOrvConnectionPointAccess_var& side);

/// Appends what one side lists.
HRESULT AppendConnections(const ZemBaseUnknown_var& side, ZemListValZemBaseUnknown_var& components);

/// Makes the two sides list each other, unless they do.
HRESULT RecordConnection(const ZemBaseUnknown_var& side, const ZemBaseUnknown_var& other);

/// Takes `other` out of the list of `side`, and has it disconnect in turn.
HRESULT BreakConnection(const ZemBaseUnknown_var& side, const ZemIOrvConnectionPointAccess_var& other);

/// What a former member that cannot be asked to disconnect makes of the answer.
enum class Unreachable { Fail, Skip };

/// Empties the list of `side`, and has each former member disconnect in turn. S_FALSE when there was none.
/// A member without a connection point interface is reported and passed over; `Fail` then makes the answer
/// E_UNEXPECTED once the others are free.
HRESULT BreakAllConnections(const ZemBaseUnknown_var& side, Unreachable unreachable);

/// Appends the route of each route end connected to a connection point or port, in the order of connection. At a
/// connection point, the position of a route in that list is its rank, which indexes the stacking distances.
HRESULT CollectRoutes(const ZemIOrvConnectionPointAccess_var& point, ZemListValZemBaseUnknown_var& routes);

/// Makes the routes that end at a port read their ends again, without rebuilding any.
void RefreshRoutesAt(const ZemBaseUnknown_var& port);

/// The position of `end` among the route ends in `components`, 0 when it is not there. Each end has a stacking distance
/// of its own, so the second end of a route that has both on one point must not be given the rank of the first.
int RankOfEnd(const ZemBaseUnknown_var& end, const ZemListValZemBaseUnknown_var& components);
