#pragma once

#include "Journal.h"

#include <random>

/// Draws the values of a run and notes them in its journal. Sound values lie on a coarse grid, so that things often
/// touch and line up. In a reckless edit about every third value is ill-formed.
class Dice {
public:
    Dice(unsigned seed, Journal& journal) : _engine{seed}, _journal{journal} {}

    void StartEdit(bool isReckless);
    bool Misbehaves() { return _isReckless && OneIn(3); }

    /// Whether this edit has drawn a finite value that is out of all proportion to a sheet.
    bool HasDrawnExtreme() const { return _hasDrawnExtreme; }

    // These three are never ill-formed, and are not noted.
    int Between(int low, int high) { return low + static_cast<int>(_engine() % (high - low + 1)); }
    bool OneIn(int count) { return Between(1, count) == 1; }
    template <class Item>
    Item OneOf(const ZemList<Item>& items)
    {
        return items[Between(1, items.Size())];
    }

    bool Flag() { return _journal.Note(OneIn(2)); }
    int Integer(int low, int high);
    double Real(const ZemRawColldouble& soundValues) { return _journal.Note(Spoil(OneOf(soundValues))); }
    Point Position() { return Around({}, 20); }

    /// At most that many grid steps away along each axis.
    Point Around(Point center, int gridSteps);

    /// Mostly along an axis.
    Vector Direction();

    /// A code from 1 to `last`.
    template <class Enumeration>
    Enumeration Code(Enumeration last)
    {
        return static_cast<Enumeration>(Integer(1, static_cast<int>(last)));
    }

private:
    double Spoil(double value);

    std::mt19937 _engine;
    Journal& _journal;
    bool _isReckless = false;
    bool _hasDrawnExtreme = false;
};
