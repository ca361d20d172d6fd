#include "RectangleIndex.h"

namespace routing {
namespace {

/// Below this length of a set, reading it whole costs about as little as reading which of its words to read.
constexpr int kWordsForSummary = 16;

} // namespace

void RectangleIndex::Axis::Reset(double low, double high, int words, int summaryWords)
{
    origin = low;
    slabsPerUnit = high > low ? kSlabs / (high - low) : 0;
    begunBy.assign(kSlabs * words, 0);
    endingIn.assign(kSlabs * words, 0);
    begunSummary.assign(kSlabs * summaryWords, 0);
    endingSummary.assign(kSlabs * summaryWords, 0);
}

inline void RectangleIndex::Axis::Insert(int position, double low, double high, int words)
{
    const int word = position / kWordBits;
    const Word bit = Word{1} << (position % kWordBits);
    begunBy[SlabOf(low) * words + word] |= bit;
    endingIn[SlabOf(high) * words + word] |= bit;
}

void RectangleIndex::Axis::Accumulate(int words, int summaryWords)
{
    for (int slab = 1; slab < kSlabs; ++slab)
        for (int word = 0; word < words; ++word) begunBy[slab * words + word] |= begunBy[(slab - 1) * words + word];
    for (int slab = kSlabs - 2; slab >= 0; --slab)
        for (int word = 0; word < words; ++word) endingIn[slab * words + word] |= endingIn[(slab + 1) * words + word];
    if (summaryWords == 0) return;
    for (int slab = 0; slab < kSlabs; ++slab)
        for (int first = 0; first < words; first += kWordBits) {
            const Word* begun = &begunBy[slab * words + first];
            const Word* ending = &endingIn[slab * words + first];
            Word begunBits = 0;
            Word endingBits = 0;
            for (int word = 0; word < std::min(kWordBits, words - first); ++word) {
                begunBits |= Word{begun[word] != 0} << word;
                endingBits |= Word{ending[word] != 0} << word;
            }
            begunSummary[slab * summaryWords + first / kWordBits] = begunBits;
            endingSummary[slab * summaryWords + first / kWordBits] = endingBits;
        }
}

void RectangleIndex::Axis::Clear(int position, int words, int summaryWords)
{
    Place(position, 1, 0, words, summaryWords);
}

void RectangleIndex::Axis::Place(int position, double low, double high, int words, int summaryWords)
{
    const int word = position / kWordBits;
    const Word bit = Word{1} << (position % kWordBits);
    // Inside out, the rectangle begins in no slab and ends in none.
    const int first = low <= high ? SlabOf(low) : kSlabs;
    const int last = low <= high ? SlabOf(high) : -1;
    for (int slab = 0; slab < kSlabs; ++slab) {
        Word& begun = begunBy[slab * words + word];
        Word& ending = endingIn[slab * words + word];
        begun = slab >= first ? begun | bit : begun & ~bit;
        ending = slab <= last ? ending | bit : ending & ~bit;
    }
    if (summaryWords == 0) return;
    // A word that no longer holds a rectangle keeps its bit until the index is built again: it costs a search a
    // look at the word, and nothing more.
    const int summaryWord = word / kWordBits;
    const int summaryShift = word % kWordBits;
    for (int slab = first; slab < kSlabs; ++slab)
        begunSummary[slab * summaryWords + summaryWord] |= Word{1} << summaryShift;
    for (int slab = 0; slab <= std::min(last, kSlabs - 1); ++slab)
        endingSummary[slab * summaryWords + summaryWord] |= Word{1} << summaryShift;
}

void RectangleIndex::Place(int position, const Rectangle& rectangle)
{
    if (rectangle.IsEmpty()) {
        _x.Clear(position, _words, _summaryWords);
        _y.Clear(position, _words, _summaryWords);
        return;
    }
    _x.Place(position, rectangle.low.x, rectangle.high.x, _words, _summaryWords);
    _y.Place(position, rectangle.low.y, rectangle.high.y, _words, _summaryWords);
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
    const int summaryWords = words < kWordsForSummary ? 0 : (words + kWordBits - 1) / kWordBits;

    Rectangle extent;
    for (const Rectangle& rectangle : _rectangles) extent.Include(rectangle);
    _x.Reset(extent.low.x, extent.high.x, words, summaryWords);
    _y.Reset(extent.low.y, extent.high.y, words, summaryWords);
    // An empty rectangle overlaps nothing, and the positions beyond the last rectangle are not looked at.
    for (int position = 0; position < Size(); ++position) {
        const Rectangle& rectangle = _rectangles[position + 1];
        if (rectangle.IsEmpty()) continue;
        _x.Insert(position, rectangle.low.x, rectangle.high.x, words);
        _y.Insert(position, rectangle.low.y, rectangle.high.y, words);
    }
    _x.Accumulate(words, summaryWords);
    _y.Accumulate(words, summaryWords);
    _words = words;
    _summaryWords = summaryWords;
}

RectangleIndex::Search::Search(const RectangleIndex& index, const Rectangle& area) : _index{index}, _area{area}
{
    if (const int words = index._words; words > 0)
        _sets = {&index._x.begunBy[index._x.SlabOf(area.high.x) * words],
                 &index._x.endingIn[index._x.SlabOf(area.low.x) * words],
                 &index._y.begunBy[index._y.SlabOf(area.high.y) * words],
                 &index._y.endingIn[index._y.SlabOf(area.low.y) * words]};
    if (const int summaryWords = index._summaryWords; summaryWords > 0)
        _summaries = {&index._x.begunSummary[index._x.SlabOf(area.high.x) * summaryWords],
                      &index._x.endingSummary[index._x.SlabOf(area.low.x) * summaryWords],
                      &index._y.begunSummary[index._y.SlabOf(area.high.y) * summaryWords],
                      &index._y.endingSummary[index._y.SlabOf(area.low.y) * summaryWords]};
    ++*this;
}

inline int RectangleIndex::Search::NextSuspect()
{
    const int words = _index._words;
    while (_suspects == 0) {
        if (_summaries[0] != nullptr && _word + 1 < words) {
            // The next word where all four sets hold some rectangle, if any; those beyond the room after them.
            while (_candidates == 0 && ++_summaryWord < _index._summaryWords)
                _candidates = _summaries[0][_summaryWord] & _summaries[1][_summaryWord] & _summaries[2][_summaryWord] &
                              _summaries[3][_summaryWord];
            if (_candidates == 0) {
                _word = words - 1;
                continue;
            }
            _word = _summaryWord * kWordBits + std::countr_zero(_candidates);
            _candidates &= _candidates - 1;
            _suspects = _sets[0][_word] & _sets[1][_word] & _sets[2][_word] & _sets[3][_word];
            continue;
        }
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
