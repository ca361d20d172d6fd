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

void RectangleIndex::Axis::Clear(int position, int words)
{
    const int word = position / kWordBits;
    const Word bit = Word{1} << (position % kWordBits);
    for (int slab = 0; slab < kSlabs; ++slab) {
        begunBy[slab * words + word] &= ~bit;
        endingIn[slab * words + word] &= ~bit;
    }
}

void RectangleIndex::Axis::Place(int position, double low, double high, int words)
{
    const int word = position / kWordBits;
    const Word bit = Word{1} << (position % kWordBits);
    const int first = SlabOf(low);
    const int last = SlabOf(high);
    for (int slab = 0; slab < kSlabs; ++slab) {
        Word& begun = begunBy[slab * words + word];
        Word& ending = endingIn[slab * words + word];
        begun = slab >= first ? begun | bit : begun & ~bit;
        ending = slab <= last ? ending | bit : ending & ~bit;
    }
}

void RectangleIndex::Place(int position, const Rectangle& rectangle)
{
    if (rectangle.IsEmpty()) {
        _x.Clear(position, _words);
        _y.Clear(position, _words);
        return;
    }
    _x.Place(position, rectangle.low.x, rectangle.high.x, _words);
    _y.Place(position, rectangle.low.y, rectangle.high.y, _words);
}

void RectangleIndex::Append(const Rectangle& rectangle)
{
    _rectangles.Append(rectangle);
    if (Size() <= _words * kWordBits) Place(Size() - 1, rectangle);
}

void RectangleIndex::Set(int number, const Rectangle& rectangle)
{
    _rectangles[number] = rectangle;
    if (number <= _words * kWordBits) Place(number - 1, rectangle);
}

void RectangleIndex::Build()
{
    if (Size() < kWordBits || (_words > 0 && UnindexedCount() == 0)) return;
    // Room for an eighth more, so that a set of rectangles that changes a little stays indexed.
    const int words = (Size() + Size() / 8 + kWordBits - 1) / kWordBits;

    Rectangle extent;
    for (const Rectangle& rectangle : _rectangles) extent.Include(rectangle);
    _x.Reset(extent.low.x, extent.high.x, words);
    _y.Reset(extent.low.y, extent.high.y, words);
    // An empty rectangle overlaps nothing, and the positions beyond the last rectangle are not looked at.
    for (int position = 0; position < Size(); ++position) {
        const Rectangle& rectangle = _rectangles[position + 1];
        if (rectangle.IsEmpty()) continue;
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
    // Those beyond the room of the index are all suspected, and an empty one, inside out, may pass the test of overlap.
    do _number = NextSuspect();
    while (_number <= _index.Size() && !(_index[_number].Overlaps(_area) && !_index[_number].IsEmpty()));
}

} // namespace routing
