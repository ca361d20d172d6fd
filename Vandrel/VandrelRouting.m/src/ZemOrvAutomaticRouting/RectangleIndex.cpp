#include "RectangleIndex.h"

namespace routing {

void RectangleIndex::Axis::Reset(double low, double high, int words)
{
    origin = low;
    slabsPerUnit = high > low ? kSlabs / (high - low) : 0;
    begunBy.assign(kSlabs * words, 0);
    endingIn.assign(kSlabs * words, 0);
}

inline void RectangleIndex::Axis::Insert(int position, double low, double high, int words)
{
    const int word = position / kWordBits;
    const Word bit = Word{1} << (position % kWordBits);
    begunBy[SlabOf(low) * words + word] |= bit;
    endingIn[SlabOf(high) * words + word] |= bit;
}

void RectangleIndex::Axis::Accumulate(int words)
{
    const int size = kSlabs * words;
    for (int i = words; i < size; ++i) begunBy[i] |= begunBy[i - words];
    for (int i = size - 1; i >= words; --i) endingIn[i - words] |= endingIn[i];
}

void RectangleIndex::Build()
{
    if (Size() < kWordBits) return;
    const int words = (Size() + kWordBits - 1) / kWordBits;

    Rectangle extent;
    for (const Rectangle& rectangle : _rectangles) extent.Include(rectangle);
    _x.Reset(extent.low.x, extent.high.x, words);
    _y.Reset(extent.low.y, extent.high.y, words);
    for (int position = 0; position < words * kWordBits; ++position) {
        // The spare positions of the last word are for rectangles added later, which may lie anywhere.
        const Rectangle& rectangle = position < Size() ? _rectangles[position + 1] : extent;
        _x.Insert(position, rectangle.low.x, rectangle.high.x, words);
        _y.Insert(position, rectangle.low.y, rectangle.high.y, words);
    }
    _x.Accumulate(words);
    _y.Accumulate(words);
    _words = words;
}

RectangleIndex::Search::Search(const RectangleIndex& index, const Rectangle& area) : _index{index}, _area{area}
{
    if (const int words = index._words; words > 0)
        _sets = {&index._x.begunBy[index._x.SlabOf(area.high.x) * words],
                 &index._x.endingIn[index._x.SlabOf(area.low.x) * words],
                 &index._y.begunBy[index._y.SlabOf(area.high.y) * words],
                 &index._y.endingIn[index._y.SlabOf(area.low.y) * words]};
    ++*this;
}

inline int RectangleIndex::Search::NextSuspect()
{
    const int words = _index._words;
    while (_suspects == 0) {
        const int word = ++_word;
        _suspects = word < words ? _sets[0][word] & _sets[1][word] & _sets[2][word] & _sets[3][word] : ~Word{0};
    }
    const int bit = std::countr_zero(_suspects);
    _suspects &= _suspects - 1;
    return _word * kWordBits + bit + 1;
}

void RectangleIndex::Search::operator++()
{
    do _number = NextSuspect();
    while (_number <= _index.Size() && !_index[_number].Overlaps(_area));
}

} // namespace routing
