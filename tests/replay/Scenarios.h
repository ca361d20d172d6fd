#pragma once

#include "edition/ExplicitEditor.h"

#include <span>

/// A run of edits on a new manager.
using Scenario = void (*)(ExplicitEditor&);

/// Between them they call every operation that has a replay text.
std::span<const Scenario> Scenarios();

/// Runs a scenario with the replay on, and answers all that is traced.
std::string Record(Scenario scenario, ExplicitEditor& editor);
