#pragma once

#include "ZemHostViews.h"

#include <algorithm>
#include <ctime>
#include <vector>

/// Processor time: the library has one thread and never waits, and other programs do not count this way.
template <class Operation>
double MillisecondsOf(Operation operation)
{
    const std::clock_t start = std::clock();
    operation();
    return static_cast<double>(std::clock() - start) * 1000 / CLOCKS_PER_SEC;
}

/// Times an edit as one undo step, and takes it back, so that every run finds the same sheet.
template <class Edit>
double MillisecondsOfEdit(const ZemIContainer_var& document, Edit edit)
{
    const double time = MillisecondsOf([&] {
        const ZemUndoStep step{document};
        edit();
    });
    document->GetHistory().Undo();
    return time;
}

/// The median of `runs` figures, each of `measure(run)`.
template <class Measure>
double MedianOf(int runs, Measure measure)
{
    std::vector<double> figures;
    for (int run = 0; run < runs; ++run) figures.push_back(measure(run));
    std::ranges::sort(figures);
    return figures[runs / 2];
}
