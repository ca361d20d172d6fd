#include "RectangleIndex.h"

#include <cmath>
#include <numeric>

namespace routing {
namespace {

/// Below this length of a set, reading it whole costs less than telling and reading which of its words to read: a
/// router that indexes a thousand boxes of its own would tell their summaries for few searches.
constexpr int kWordsForSummary = 32;

using Word = std::uint64_t;
constexpr int kWordBits = 64;

/// `bits` without those at the offsets of `taken`, positions in one word in rising order: those above each move down.
Word WithoutBits(Word bits, std::span<const int> taken)
{
    for (auto position = taken.rbegin(); position != taken.rend(); ++position) {
        const Word below = (Word{1} << (*position % kWordBits)) - 1;
        bits = (bits & below) | (bits >> 1 & ~below);
    }
    return bits;
}

/// Takes the bits at `positions`, in rising order, out of `set` in one pass over the words from that of the first
/// one: each word is read once, loses the bits taken out of it, and what is left joins what is left of those before
/// it, which is written a whole word at a time below where it is read. As many bits at the end are cleared.
void RemoveBits(std::span<Word> set, std::span<const int> positions)
{
    auto word = set.begin() + positions.front() / kWordBits;
    auto written = word;
    Word pending = 0; ///< The bits left that are still to be written, from the lowest on.
    int pendingCount = 0;
    const auto append = [&](Word bits, int count) {
        pending |= bits << pendingCount;
        if (pendingCount + count < kWordBits) {
            pendingCount += count;
            return;
        }
        *written++ = pending;
        pending = pendingCount > 0 ? bits >> (kWordBits - pendingCount) : 0;
        pendingCount += count - kWordBits;
    };
    // The words between those that lose bits all move by as many bits.
    const auto appendWhole = [&](std::span<Word>::iterator end) {
        if (pendingCount == 0) {
            written = std::copy(word, end, written);
            word = end;
        }
        for (; word != end; ++word) {
            *written++ = pending | *word << pendingCount;
            pending = *word >> (kWordBits - pendingCount);
        }
    };
    for (auto next = positions.begin(); next != positions.end();) {
        const int number = *next / kWordBits;
        appendWhole(set.begin() + number);
        const auto taken = next;
        while (next != positions.end() && *next / kWordBits == number) ++next;
        append(WithoutBits(*word++, {taken, next}), kWordBits - static_cast<int>(next - taken));
    }
    appendWhole(set.end());
    if (written != set.end()) *written++ = pending;
    std::fill(written, set.end(), 0);
}

/// Sets the bit of each word of `set` in `summary` while the word is not 0, from the summary word of `firstWord` on.
void TellSummary(std::span<const Word> set, std::span<Word> summary, int firstWord)
{
    for (std::size_t told = static_cast<std::size_t>(firstWord / kWordBits); told < summary.size(); ++told) {
        Word bits = 0;
        const std::size_t first = told * kWordBits;
        for (std::size_t word = first; word < std::min(first + kWordBits, set.size()); ++word)
            bits |= Word{set[word] != 0} << (word - first);
        summary[told] = bits;
    }
}

/// Bits of a set that land together in a word when positions are taken out: those of the word `word` from `shift`
/// on, followed by those of the next, moved up by `up` and kept within `mask`.
struct Piece {
    int word;
    int next;      ///< The word after `word`, or `word` itself when the bits of the next are not read.
    Word nextMask; ///< All bits when those of `next` are read, none otherwise.
    int shift;
    int up;
    Word mask;

    /// The bits read, before they are moved up.
    Word Read(const Word* set) const
    {
        return set[word] >> shift | (set[next] & nextMask) << ((kWordBits - shift) % kWordBits);
    }
    Word From(const Word* set) const { return Read(set) << up & mask; }
    /// Whether it fills the word it lands in, as most do.
    bool IsWhole() const { return mask == ~Word{0}; }
};

} // namespace

/// How the words of a set from `FirstWord()` on take the bits of the others once positions are taken out.
class RectangleIndex::Removal {
public:
    /// For `positions` in rising order, from the first word of the group of `firstGroup` on, in sets of `words`.
    Removal(std::span<const int> positions, int firstWord, int words);

    int FirstWord() const { return _firstWord; }
    /// The bits that land in `word` of `set`, a step of a set, read before any word after it is written.
    Word Landed(int word, const Word* set) const
    {
        // Shifted in two steps, so that a shift of 0 takes nothing of the next word.
        if (const auto [from, shift] = _reads[At(word)]; from >= 0)
            return set[from] >> shift | set[from + 1] << (kWordBits - 1 - shift) << 1;
        Word bits = 0;
        for (const Piece& piece : PiecesOf(word)) bits |= piece.From(set);
        return bits;
    }
    /// The words that bits of `word` come from: from the first to the last, or none.
    std::pair<int, int> SourcesOf(int word) const
    {
        const std::span<const Piece> its = PiecesOf(word);
        if (its.empty()) return {0, -1};
        return {its.front().word, its.back().next};
    }

private:
    std::size_t At(int word) const { return static_cast<std::size_t>(word - _firstWord); }
    std::span<const Piece> PiecesOf(int word) const
    {
        return std::span{_pieces}.subspan(static_cast<std::size_t>(_starts[At(word)]),
                                          static_cast<std::size_t>(_starts[At(word) + 1] - _starts[At(word)]));
    }

    /// Most words take all their bits from a word and the next, read at one shift: the word where they begin for
    /// those, -1 for the others, which read their pieces.
    struct Read {
        int from;
        int shift;
    };

    int _firstWord;
    std::vector<Piece> _pieces; ///< Those of each word, after those of the word before.
    std::vector<int> _starts;   ///< Where those of each word begin, and then where the last ones end.
    std::vector<Read> _reads;
};

RectangleIndex::Removal::Removal(std::span<const int> positions, int firstWord, int words) : _firstWord{firstWord}
{
    // A position kept is read as many positions on as are taken out before it: the one taken out at `removed`
    // lands where as many are kept before it.
    std::size_t removed = 0;
    const auto landsAt = [&](std::size_t taken) { return positions[taken] - static_cast<int>(taken); };
    for (int word = firstWord; word < words; ++word) {
        _starts.push_back(static_cast<int>(_pieces.size()));
        const int wordStart = word * kWordBits;
        const int wordEnd = wordStart + kWordBits;
        for (int at = wordStart; at < wordEnd;) {
            while (removed < positions.size() && landsAt(removed) <= at) ++removed;
            const int until = removed < positions.size() ? std::min(wordEnd, landsAt(removed)) : wordEnd;
            const int source = at + static_cast<int>(removed);
            if (const int sourceWord = source / kWordBits; sourceWord < words) {
                const int shift = source % kWordBits;
                const bool readsNext = shift > 0 && sourceWord + 1 < words;
                const int length = until - at;
                const Word bits = length == kWordBits ? ~Word{0} : (Word{1} << length) - 1;
                _pieces.push_back({.word = sourceWord,
                                   .next = readsNext ? sourceWord + 1 : sourceWord,
                                   .nextMask = readsNext ? ~Word{0} : 0,
                                   .shift = shift,
                                   .up = at - wordStart,
                                   .mask = bits << (at - wordStart)});
            }
            at = until;
        }
    }
    _starts.push_back(static_cast<int>(_pieces.size()));
    _reads.reserve(static_cast<std::size_t>(words - firstWord));
    for (int word = firstWord; word < words; ++word) {
        const std::span<const Piece> its = PiecesOf(word);
        const bool isWhole = its.size() == 1 && its.front().IsWhole() && its.front().word + 1 < words;
        _reads.push_back(isWhole ? Read{its.front().word, its.front().shift} : Read{-1, 0});
    }
}

void RectangleIndex::Axis::Reset(double low, double high, int slabCount, int words, int summaryWords)
{
    Lay(low, high, slabCount, words, summaryWords);
    std::ranges::fill(begunBy, 0);
    std::ranges::fill(endingIn, 0);
}

void RectangleIndex::Axis::Lay(double low, double high, int slabCount, int words, int summaryWords)
{
    slabs = slabCount;
    lastSlab = slabs - 1.0;
    origin = low;
    slabsPerUnit = high > low ? slabs / (high - low) : 0;
    begunBy.clear();
    endingIn.clear();
    begunBy.resize(static_cast<std::size_t>(slabs) * words);
    endingIn.resize(static_cast<std::size_t>(slabs) * words);
    begunSummary.assign(static_cast<std::size_t>(slabs) * summaryWords, 0);
    endingSummary.assign(static_cast<std::size_t>(slabs) * summaryWords, 0);
    const auto groups = static_cast<std::size_t>((words + kGroupWords - 1) / kGroupWords);
    // Told when they are first asked for.
    begunRuns.assign(groups, {0, slabs - 1});
    endingRuns.assign(groups, {0, slabs - 1});
}

inline void RectangleIndex::Axis::Insert(int position, const Span& span, int words)
{
    const int word = position / kWordBits;
    const Word bit = Word{1} << (position % kWordBits);
    begunBy[span.first * words + word] |= bit;
    endingIn[span.last * words + word] |= bit;
}

void RectangleIndex::Axis::Widen(int firstWord, int endWord)
{
    for (int group = firstWord / kGroupWords; group < (endWord + kGroupWords - 1) / kGroupWords; ++group) {
        begunRuns[static_cast<std::size_t>(group)] = {0, slabs - 1};
        endingRuns[static_cast<std::size_t>(group)] = {0, slabs - 1};
    }
}

inline void RectangleIndex::Axis::Include(int position, const Span& span)
{
    // An empty rectangle lies in no slab.
    if (span.first >= slabs) return;
    const auto group = static_cast<std::size_t>(position / (kWordBits * kGroupWords));
    const auto widen = [](Run& run, int step) {
        run.first = std::min(run.first, step);
        run.end = std::max(run.end, step);
    };
    widen(begunRuns[group], span.first);
    widen(endingRuns[group], slabs - 1 - span.last);
}

void RectangleIndex::Axis::Accumulate(int words, int summaryWords)
{
    for (int slab = 1; slab < slabs; ++slab)
        for (int word = 0; word < words; ++word) begunBy[slab * words + word] |= begunBy[(slab - 1) * words + word];
    for (int slab = slabs - 2; slab >= 0; --slab)
        for (int word = 0; word < words; ++word) endingIn[slab * words + word] |= endingIn[(slab + 1) * words + word];
    if (summaryWords == 0) return;
    for (int slab = 0; slab < slabs; ++slab)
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

void RectangleIndex::Axis::Place(int position, const Span& was, const Span& now, int words, int summaryWords)
{
    const int word = position / kWordBits;
    const Word bit = Word{1} << (position % kWordBits);
    // The bit is in the sets of the slabs from `first` on that begin it, and up to `last` that end it: it joins or
    // leaves those of the slabs from `low` to before `high`, all one way.
    const auto change = [&](Sets& sets, int low, int high, bool isJoining) {
        if (isJoining)
            for (int slab = low; slab < high; ++slab) sets[slab * words + word] |= bit;
        else
            for (int slab = low; slab < high; ++slab) sets[slab * words + word] &= ~bit;
    };
    change(begunBy, std::min(was.first, now.first), std::max(was.first, now.first), now.first < was.first);
    change(endingIn, std::min(was.last, now.last) + 1, std::max(was.last, now.last) + 1, now.last > was.last);
    Include(position, now);
    if (summaryWords == 0) return;
    // A word that no longer holds a rectangle keeps its bit until the index is built again: it costs a search a
    // look at the word, and nothing more.
    const int summaryWord = word / kWordBits;
    const Word summaryBit = Word{1} << (word % kWordBits);
    for (int slab = now.first; slab < was.first; ++slab) begunSummary[slab * summaryWords + summaryWord] |= summaryBit;
    for (int slab = was.last + 1; slab <= now.last; ++slab)
        endingSummary[slab * summaryWords + summaryWord] |= summaryBit;
}

/// The offsets of `spans` in the order of the slabs in which their `bound` lies, counted first, and where those of each
/// slab begin, and then where the last end. An empty rectangle lies in none.
std::pair<std::vector<int>, std::vector<int>> RectangleIndex::Axis::OffsetsBySlab(std::span<const Span> spans,
                                                                                  int Span::*bound) const
{
    const int count = static_cast<int>(spans.size());
    std::vector<int> ends(static_cast<std::size_t>(slabs) + 1);
    for (const Span& span : spans)
        if (span.*bound >= 0 && span.*bound < slabs) ++ends[static_cast<std::size_t>(span.*bound) + 1];
    std::partial_sum(ends.begin(), ends.end(), ends.begin());
    std::vector<int> next(ends.begin(), ends.end() - 1);
    std::vector<int> offsets(static_cast<std::size_t>(ends.back()));
    for (int offset = 0; offset < count; ++offset)
        if (const int slab = spans[static_cast<std::size_t>(offset)].*bound; slab >= 0 && slab < slabs)
            offsets[static_cast<std::size_t>(next[static_cast<std::size_t>(slab)]++)] = offset;
    return {std::move(ends), std::move(offsets)};
}

void RectangleIndex::Axis::Assign(int position, std::span<const Span> spans, int words, int summaryWords)
{
    const int count = static_cast<int>(spans.size());
    const int firstWord = position / kWordBits;
    const int wordCount = (position + count - 1) / kWordBits - firstWord + 1;
    const auto wordOf = [&](int offset) {
        return static_cast<std::size_t>((position + offset) / kWordBits - firstWord);
    };
    const auto bitOf = [&](int offset) { return Word{1} << ((position + offset) % kWordBits); };
    std::vector<Word> assigned(static_cast<std::size_t>(wordCount));
    for (int offset = 0; offset < count; ++offset) assigned[wordOf(offset)] |= bitOf(offset);
    Widen(firstWord, firstWord + wordCount);
    // The sets of a slab hold the positions that begin in it or before, and those that end in it or after: slab by
    // slab in that order, the positions that begin or end in it join those of the slabs before.
    const auto assign = [&](Sets& sets, std::vector<Word>& summaries, int Span::*bound, bool isRising) {
        const auto [ends, offsets] = OffsetsBySlab(spans, bound);
        std::vector<Word> bits(static_cast<std::size_t>(wordCount));
        for (int step = 0; step < slabs; ++step) {
            const int slab = isRising ? step : slabs - 1 - step;
            for (int at = ends[static_cast<std::size_t>(slab)]; at < ends[static_cast<std::size_t>(slab) + 1]; ++at)
                bits[wordOf(offsets[static_cast<std::size_t>(at)])] |= bitOf(offsets[static_cast<std::size_t>(at)]);
            Word* set = &sets[static_cast<std::size_t>(slab) * words + firstWord];
            for (int word = 0; word < wordCount; ++word) {
                set[word] =
                    (set[word] & ~assigned[static_cast<std::size_t>(word)]) | bits[static_cast<std::size_t>(word)];
                if (summaryWords > 0 && set[word] != 0)
                    summaries[static_cast<std::size_t>(slab) * summaryWords + (firstWord + word) / kWordBits] |=
                        Word{1} << ((firstWord + word) % kWordBits);
            }
        }
    };
    assign(begunBy, begunSummary, &Span::first, true);
    assign(endingIn, endingSummary, &Span::last, false);
}

void RectangleIndex::Axis::Shift(int position, int count, int words, int summaryWords)
{
    const int firstWord = position / kWordBits;
    const Word below = (Word{1} << (position % kWordBits)) - 1; ///< The bits of the first word that stay.
    const auto shiftUp = [&](Word* set) {
        const Word moving = set[firstWord] & ~below;
        for (int word = words - 1; word > firstWord + 1; --word)
            set[word] = set[word] << count | set[word - 1] >> (kWordBits - count);
        if (firstWord + 1 < words) set[firstWord + 1] = set[firstWord + 1] << count | moving >> (kWordBits - count);
        set[firstWord] = (set[firstWord] & below) | moving << count;
    };
    // A word then holds bits of its own and of the one before only, so that its bit in the summary may be set when
    // either of theirs was: one bit too many costs a search a look at the word.
    const auto widenSummary = [&](Word* summary) {
        for (int word = summaryWords - 1; word >= firstWord / kWordBits; --word)
            summary[word] |= summary[word] << 1 | (word > 0 ? summary[word - 1] >> (kWordBits - 1) : 0);
    };
    for (int slab = 0; slab < slabs; ++slab)
        for (Word* set : {&begunBy[slab * words], &endingIn[slab * words]}) shiftUp(set);
    // The last word of a group moves its highest bits into the first word of the next.
    for (std::vector<Run>* runs : {&begunRuns, &endingRuns})
        for (int group = static_cast<int>(runs->size()) - 1; group > firstWord / kGroupWords; --group) {
            Run& run = (*runs)[static_cast<std::size_t>(group)];
            const Run& before = (*runs)[static_cast<std::size_t>(group) - 1];
            run = {std::min(run.first, before.first), std::max(run.end, before.end)};
        }
    if (summaryWords == 0) return;
    for (int slab = 0; slab < slabs; ++slab)
        for (Word* summary : {&begunSummary[slab * summaryWords], &endingSummary[slab * summaryWords]})
            widenSummary(summary);
}

void RectangleIndex::Axis::Remove(std::span<const int> positions, int words, int summaryWords)
{
    const int firstGroup = positions.front() / kWordBits / kGroupWords;
    const Removal removal{positions, firstGroup * kGroupWords, words};
    for (const bool isBegun : {true, false}) {
        std::vector<Run>& runs = isBegun ? begunRuns : endingRuns;
        Tighten(isBegun ? begunBy : endingIn, runs, isBegun, firstGroup, words);
        const std::vector<Run> written = RunsWritten(runs, removal, firstGroup, words);
        Sets& sets = isBegun ? begunBy : endingIn;
        std::vector<Word>& summaries = isBegun ? begunSummary : endingSummary;
        // Where the groups are written in most steps, as the steps of a sheet's rows are along the rows, each step
        // is read straight through, and its summary told anew; the runs stay as wide as those written.
        long steps = 0;
        for (const Run& run : written) steps += std::max(0, run.end - run.first);
        if (2 * steps <= static_cast<long>(written.size()) * slabs) {
            RemoveInRuns(sets, summaries, runs, isBegun, removal, written, words, summaryWords);
            continue;
        }
        RemoveInAllSteps(sets, summaries, positions, words, summaryWords);
        std::ranges::copy(written, runs.begin() + firstGroup);
    }
}

/// Before the first step where a group or any group whose bits land in it holds some, and from the step where all of
/// theirs are as in the last, the group changes only where its last step changes: the runs of the groups from
/// `firstGroup` on, each widened by those of the groups whose bits land in it.
std::vector<RectangleIndex::Run> RectangleIndex::Axis::RunsWritten(const std::vector<Run>& runs, const Removal& removal,
                                                                   int firstGroup, int words)
{
    std::vector<Run> written;
    for (int group = firstGroup; group < static_cast<int>(runs.size()); ++group) {
        Run run = runs[static_cast<std::size_t>(group)];
        for (int word = group * kGroupWords; word < std::min(words, (group + 1) * kGroupWords); ++word) {
            const auto [first, last] = removal.SourcesOf(word);
            for (int source = first / kGroupWords; source <= last / kGroupWords && first <= last; ++source) {
                const Run& from = runs[static_cast<std::size_t>(source)];
                run = {std::min(run.first, from.first), std::max(run.end, from.end)};
            }
        }
        written.push_back(run);
    }
    return written;
}

/// Takes the bits of `positions` out of every step of a set, each read straight through, and tells its summary anew.
void RectangleIndex::Axis::RemoveInAllSteps(Sets& sets, std::vector<Word>& summaries, std::span<const int> positions,
                                            int words, int summaryWords) const
{
    for (int slab = 0; slab < slabs; ++slab) {
        const std::span<Word> set =
            std::span{sets}.subspan(static_cast<std::size_t>(slab) * words, static_cast<std::size_t>(words));
        RemoveBits(set, positions);
        if (summaryWords > 0)
            TellSummary(set,
                        std::span{summaries}.subspan(static_cast<std::size_t>(slab) * summaryWords,
                                                     static_cast<std::size_t>(summaryWords)),
                        positions.front() / kWordBits);
    }
}

void RectangleIndex::Axis::Tighten(const Sets& sets, std::vector<Run>& runs, bool isBegun, int firstGroup, int words)
{
    const auto stepOf = [&](int step) {
        return sets.data() + static_cast<std::ptrdiff_t>(isBegun ? step : slabs - 1 - step) * words;
    };
    const Word* const last = stepOf(slabs - 1);
    for (int group = firstGroup; group < static_cast<int>(runs.size()); ++group) {
        const int begin = group * kGroupWords;
        const int end = std::min(words, begin + kGroupWords);
        const auto isEmpty = [&](int step) {
            const Word* const set = stepOf(step);
            return std::all_of(set + begin, set + end, [](Word bits) { return bits == 0; });
        };
        const auto isFull = [&](int step) { return std::equal(last + begin, last + end, stepOf(step) + begin); };
        Run& run = runs[static_cast<std::size_t>(group)];
        if (isEmpty(slabs - 1)) {
            run = {slabs, 0};
            continue;
        }
        // Each step holds the bits of those before it: the first that holds some, and the first from which all are
        // as in the last, lie between the ends of the run.
        const auto firstOf = [](int low, int high, auto holds) {
            while (low < high) {
                const int middle = low + (high - low) / 2;
                if (holds(middle))
                    high = middle;
                else
                    low = middle + 1;
            }
            return low;
        };
        const int first = firstOf(run.first, run.end, [&](int step) { return !isEmpty(step); });
        run = {first, firstOf(first, run.end, isFull)};
    }
}

/// The last step of the words of a set from the first group that changes on, once positions are taken out.
struct RectangleIndex::Axis::LastStep {
    std::vector<Word> held;         ///< What each word is to hold there.
    std::vector<int> changed;       ///< The words that change there, group by group.
    std::vector<int> changedStarts; ///< Where those of each group begin, and then where the last ones end.
};

[[gnu::always_inline]] inline RectangleIndex::Axis::LastStep
RectangleIndex::Axis::LastStepAfter(const Removal& removal, const Word* lastStep, int groups, int words)
{
    LastStep last;
    for (int group = removal.FirstWord() / kGroupWords; group < groups; ++group) {
        last.changedStarts.push_back(static_cast<int>(last.changed.size()));
        for (int word = group * kGroupWords; word < std::min(words, (group + 1) * kGroupWords); ++word) {
            last.held.push_back(removal.Landed(word, lastStep));
            if (last.held.back() != lastStep[word]) last.changed.push_back(word);
        }
    }
    last.changedStarts.push_back(static_cast<int>(last.changed.size()));
    return last;
}

/// Writes in a step the words of a group whose last step changes, as they are there, and tells the summary of the
/// step, when it has one. The group is counted from the first of `last`.
[[gnu::always_inline]] inline void RectangleIndex::Axis::WriteChangedOfLast(Word* set, Word* summary,
                                                                            const LastStep& last, std::size_t group,
                                                                            int firstWord)
{
    for (int next = last.changedStarts[group]; next < last.changedStarts[group + 1]; ++next) {
        const int word = last.changed[static_cast<std::size_t>(next)];
        const Word bits = last.held[static_cast<std::size_t>(word - firstWord)];
        set[word] = bits;
        if (summary == nullptr) continue;
        Word& told = summary[word / kWordBits];
        const Word bit = Word{1} << (word % kWordBits);
        told = bits != 0 ? told | bit : told & ~bit;
    }
}

void RectangleIndex::Axis::RemoveInRuns(Sets& sets, std::vector<Word>& summaries, std::vector<Run>& runs, bool isBegun,
                                        const Removal& removal, std::span<const Run> written, int words,
                                        int summaryWords)
{
    const int firstWord = removal.FirstWord();
    const int firstGroup = firstWord / kGroupWords;
    const auto groups = static_cast<int>(runs.size());
    // Step by step, and in each the words in rising order, so that each word reads those it takes bits from before
    // they are written.
    const std::ptrdiff_t stride = isBegun ? words : -words;
    Word* const firstStep = sets.data() + (isBegun ? 0 : (slabs - 1) * words);
    const std::ptrdiff_t summaryStride = isBegun ? summaryWords : -summaryWords;
    Word* const firstSummary =
        summaryWords == 0 ? nullptr : summaries.data() + (isBegun ? 0 : (slabs - 1) * summaryWords);
    const LastStep last = LastStepAfter(removal, firstStep + (slabs - 1) * stride, groups, words);
    for (int step = 0; step < slabs; ++step) {
        Word* const set = firstStep + step * stride;
        Word* const summary = firstSummary == nullptr ? nullptr : firstSummary + step * summaryStride;
        for (int group = firstGroup; group < groups; ++group) {
            const auto at = static_cast<std::size_t>(group - firstGroup);
            if (step < written[at].first) continue;
            const int begin = group * kGroupWords;
            if (step >= written[at].end) {
                WriteChangedOfLast(set, summary, last, at, firstWord);
                continue;
            }
            Word held = 0; ///< A bit for each word that holds some.
            for (int word = begin; word < std::min(words, begin + kGroupWords); ++word) {
                const Word bits = removal.Landed(word, set);
                set[word] = bits;
                held |= Word{bits != 0} << (word - begin);
            }
            if (summary == nullptr) continue;
            Word& told = summary[begin / kWordBits];
            const int offset = begin % kWordBits;
            told = (told & ~(Word{0xFF} << offset)) | held << offset;
        }
    }
    std::ranges::copy(written, runs.begin() + firstGroup);
}

void RectangleIndex::Axis::IndexWord(int word, std::span<const Span> spans, int words, int summaryWords)
{
    std::array<Word, kMostSlabs> begun{};
    std::array<Word, kMostSlabs> ending{};
    for (std::size_t offset = 0; offset < spans.size(); ++offset) {
        // An empty rectangle lies in no slab.
        if (spans[offset].first >= slabs) continue;
        begun[static_cast<std::size_t>(spans[offset].first)] |= Word{1} << offset;
        ending[static_cast<std::size_t>(spans[offset].last)] |= Word{1} << offset;
    }
    Widen(word, word + 1);
    Word begunBefore = 0;
    for (int slab = 0; slab < slabs; ++slab)
        begunBy[slab * words + word] = begunBefore |= begun[static_cast<std::size_t>(slab)];
    Word endingAfter = 0;
    for (int slab = slabs - 1; slab >= 0; --slab)
        endingIn[slab * words + word] = endingAfter |= ending[static_cast<std::size_t>(slab)];
    if (summaryWords == 0) return;
    const Word summaryBit = Word{1} << (word % kWordBits);
    for (int slab = 0; slab < slabs; ++slab) {
        Word& begunBits = begunSummary[slab * summaryWords + word / kWordBits];
        Word& endingBits = endingSummary[slab * summaryWords + word / kWordBits];
        begunBits = begunBy[slab * words + word] != 0 ? begunBits | summaryBit : begunBits & ~summaryBit;
        endingBits = endingIn[slab * words + word] != 0 ? endingBits | summaryBit : endingBits & ~summaryBit;
    }
}

void RectangleIndex::Successor::Place(int position, const Rectangle& was, const Rectangle& rectangle)
{
    x.Place(position, XSpanOf(x, was), XSpanOf(x, rectangle), shape.words, shape.summaryWords);
    y.Place(position, YSpanOf(y, was), YSpanOf(y, rectangle), shape.words, shape.summaryWords);
}

void RectangleIndex::Successor::Step(std::span<const Rectangle> rectangles)
{
    const std::array<Sets*, 4> sets{&x.begunBy, &x.endingIn, &y.begunBy, &y.endingIn};
    const std::size_t length = x.begunBy.size();
    if (clearedWords == sets.size() * length) {
        BuildWord(rectangles);
        return;
    }
    const std::size_t count = static_cast<std::size_t>(kClearedPositionWords) * shape.slabs * sets.size();
    for (const std::size_t end = std::min(clearedWords + count, sets.size() * length); clearedWords < end;) {
        Sets& cleared = *sets[clearedWords / length];
        const std::size_t first = clearedWords % length;
        const std::size_t last = std::min(length, first + (end - clearedWords));
        std::fill(cleared.begin() + static_cast<std::ptrdiff_t>(first),
                  cleared.begin() + static_cast<std::ptrdiff_t>(last), 0);
        clearedWords += last - first;
    }
}

void RectangleIndex::Successor::BuildWord(std::span<const Rectangle> rectangles)
{
    const int word = builtWords++;
    const int first = word * kWordBits;
    const int count = std::clamp(static_cast<int>(rectangles.size()) - first, 0, kWordBits);
    std::array<Span, kWordBits> xSpans;
    std::array<Span, kWordBits> ySpans;
    for (int offset = 0; offset < count; ++offset) {
        const Rectangle& rectangle = rectangles[static_cast<std::size_t>(first + offset)];
        xSpans[static_cast<std::size_t>(offset)] = XSpanOf(x, rectangle);
        ySpans[static_cast<std::size_t>(offset)] = YSpanOf(y, rectangle);
    }
    const auto spans = static_cast<std::size_t>(count);
    x.IndexWord(word, std::span{xSpans}.first(spans), shape.words, shape.summaryWords);
    y.IndexWord(word, std::span{ySpans}.first(spans), shape.words, shape.summaryWords);
}

void RectangleIndex::Successor::Assign(int position, std::span<const Rectangle> rectangles)
{
    const int built = std::clamp(builtWords * kWordBits - position, 0, static_cast<int>(rectangles.size()));
    if (built == 0) return;
    std::vector<Span> xSpans;
    std::vector<Span> ySpans;
    for (const Rectangle& rectangle : rectangles.first(static_cast<std::size_t>(built))) {
        xSpans.push_back(XSpanOf(x, rectangle));
        ySpans.push_back(YSpanOf(y, rectangle));
    }
    x.Assign(position, xSpans, shape.words, shape.summaryWords);
    y.Assign(position, ySpans, shape.words, shape.summaryWords);
}

void RectangleIndex::Successor::Insert(int position, std::span<const Rectangle> newcomers)
{
    if (!Holds(position)) return;
    // Bits moved beyond the words built are built again with those words.
    const int count = static_cast<int>(newcomers.size());
    x.Shift(position, count, shape.words, shape.summaryWords);
    y.Shift(position, count, shape.words, shape.summaryWords);
    for (int offset = 0; offset < count && Holds(position + offset); ++offset)
        Place(position + offset, {}, newcomers[offset]);
}

void RectangleIndex::Successor::Erase(std::span<const int> numbers)
{
    std::vector<int> positions;
    for (const int number : numbers)
        if (Holds(number - 1)) positions.push_back(number - 1);
    if (positions.empty()) return;
    x.Remove(positions, shape.words, shape.summaryWords);
    y.Remove(positions, shape.words, shape.summaryWords);
    // The last words built now hold the bits of positions that were not built: they are built again.
    builtWords = (builtWords * kWordBits - static_cast<int>(positions.size())) / kWordBits;
}

RectangleIndex::Shape RectangleIndex::ShapeFor(int size)
{
    // Room for an eighth more, so that a set of rectangles that changes a little stays indexed.
    const int words = (size + size / 8 + kWordBits - 1) / kWordBits;
    return {.words = words,
            .summaryWords = words < kWordsForSummary ? 0 : (words + kWordBits - 1) / kWordBits,
            .slabs = std::clamp(static_cast<int>(std::sqrt(size / kRectanglesPerCell)), kFewestSlabs, kMostSlabs)};
}

void RectangleIndex::Lay(Axis& x, Axis& y, const Shape& shape) const
{
    x.Lay(_extent.low.x, _extent.high.x, shape.slabs, shape.words, shape.summaryWords);
    y.Lay(_extent.low.y, _extent.high.y, shape.slabs, shape.words, shape.summaryWords);
}

void RectangleIndex::Place(int position, const Rectangle& was, const Rectangle& rectangle)
{
    _x.Place(position, XSpanOf(was), XSpanOf(rectangle), _words, _summaryWords);
    _y.Place(position, YSpanOf(was), YSpanOf(rectangle), _words, _summaryWords);
}

void RectangleIndex::Grow()
{
    const int room = _words * kWordBits;
    if (!_successor) {
        // Begun while there is room left for twice as many newcomers as it takes to make it ready, it is ready well
        // before the room is full.
        const Shape shape = ShapeFor(room + 1);
        if (room - Size() > 2 * Successor::StepsFor(shape)) return;
        _successor.emplace(Successor{.x = {}, .y = {}, .shape = shape});
        Lay(_successor->x, _successor->y, shape);
    }
    Successor& successor = *_successor;
    if (!successor.IsReady()) successor.Step(_rectangles);
    if (IsIndexed(Size()) || !successor.IsReady()) return;
    _x = std::move(successor.x);
    _y = std::move(successor.y);
    _words = successor.shape.words;
    _summaryWords = successor.shape.summaryWords;
    _successor.reset();
}

void RectangleIndex::IndexNewcomer(const Rectangle& rectangle)
{
    _extent.Include(rectangle);
    if (IsIndexed(Size())) Place(Size() - 1, {}, rectangle);
    if (_successor && _successor->Holds(Size() - 1)) _successor->Place(Size() - 1, {}, rectangle);
    Grow();
}

void RectangleIndex::Set(int number, const Rectangle& rectangle)
{
    const Rectangle& was = (*this)[number];
    if (IsIndexed(number)) Place(number - 1, was, rectangle);
    if (_successor && _successor->Holds(number - 1)) _successor->Place(number - 1, was, rectangle);
    _extent.Include(rectangle);
    _rectangles.Set(static_cast<std::size_t>(number) - 1, rectangle);
}

void RectangleIndex::Assign(int number, std::span<const Rectangle> rectangles)
{
    // Below about this many, changing them one by one writes fewer words.
    constexpr int kFewestAssigned = 64;
    const int count = static_cast<int>(rectangles.size());
    const int indexed = std::clamp(_words * kWordBits - (number - 1), 0, count);
    if (indexed < kFewestAssigned) {
        for (int offset = 0; offset < count; ++offset) Set(number + offset, rectangles[offset]);
        return;
    }
    std::vector<Span> xSpans;
    std::vector<Span> ySpans;
    xSpans.reserve(static_cast<std::size_t>(indexed));
    ySpans.reserve(static_cast<std::size_t>(indexed));
    _rectangles.Write(static_cast<std::size_t>(number) - 1, rectangles);
    for (int offset = 0; offset < count; ++offset) {
        const Rectangle& rectangle = rectangles[offset];
        _extent.Include(rectangle);
        if (offset >= indexed) continue;
        xSpans.push_back(XSpanOf(rectangle));
        ySpans.push_back(YSpanOf(rectangle));
    }
    _x.Assign(number - 1, xSpans, _words, _summaryWords);
    _y.Assign(number - 1, ySpans, _words, _summaryWords);
    if (_successor) _successor->Assign(number - 1, rectangles);
}

void RectangleIndex::Insert(int number, std::span<const Rectangle> rectangles)
{
    // Copied first, since they may be of this list. Appended and turned into place, the others move once.
    const std::vector<Rectangle> newcomers(rectangles.begin(), rectangles.end());
    const int count = static_cast<int>(newcomers.size());
    if (count == 0) return;
    _rectangles.Append(newcomers);
    for (const Rectangle& rectangle : newcomers) _extent.Include(rectangle);
    const auto moved = static_cast<std::size_t>(number) - 1;
    _rectangles.Write(moved, _rectangles.size() - moved, [&](std::span<Rectangle> items) {
        std::rotate(items.begin(), items.end() - count, items.end());
    });
    if (_words == 0) return;
    if (_successor) _successor->Insert(number - 1, newcomers);
    if (IsIndexed(number)) {
        _x.Shift(number - 1, count, _words, _summaryWords);
        _y.Shift(number - 1, count, _words, _summaryWords);
        for (int offset = 0; offset < count && IsIndexed(number + offset); ++offset)
            Place(number - 1 + offset, {}, newcomers[offset]);
    }
    for (int newcomer = 0; newcomer < count; ++newcomer) Grow();
}

void RectangleIndex::Erase(std::span<const int> numbers)
{
    if (numbers.empty()) return;
    const auto moved = static_cast<std::size_t>(numbers.front()) - 1;
    _rectangles.Write(moved, _rectangles.size() - moved,
                      [&](std::span<Rectangle> items) { MoveOverPositions(items.begin(), items.end(), numbers); });
    _rectangles.Truncate(_rectangles.size() - numbers.size());
    if (_successor) _successor->Erase(numbers);
    std::vector<int> positions;
    for (const int number : numbers)
        if (IsIndexed(number)) positions.push_back(number - 1);
    if (positions.empty()) return;
    _x.Remove(positions, _words, _summaryWords);
    _y.Remove(positions, _words, _summaryWords);
    // As many of the first ones beyond the room come into it.
    const int last = _words * kWordBits;
    for (int position = last - static_cast<int>(positions.size()); position < std::min(last, Size()); ++position)
        Place(position, {}, _rectangles[static_cast<std::size_t>(position)]);
}

void RectangleIndex::Build()
{
    if (Size() < kWordBits || (_words > 0 && UnindexedCount() == 0)) return;
    const Shape shape = ShapeFor(Size());
    _successor.reset();
    _extent = {};
    for (const Rectangle& rectangle : _rectangles) _extent.Include(rectangle);
    _x.Reset(_extent.low.x, _extent.high.x, shape.slabs, shape.words, shape.summaryWords);
    _y.Reset(_extent.low.y, _extent.high.y, shape.slabs, shape.words, shape.summaryWords);
    // An empty rectangle overlaps nothing, and the positions beyond the last rectangle are not looked at.
    for (int position = 0; position < Size(); ++position) {
        const Rectangle& rectangle = _rectangles[static_cast<std::size_t>(position)];
        if (rectangle.IsEmpty()) continue;
        _x.Insert(position, XSpanOf(rectangle), shape.words);
        _y.Insert(position, YSpanOf(rectangle), shape.words);
    }
    _x.Accumulate(shape.words, shape.summaryWords);
    _y.Accumulate(shape.words, shape.summaryWords);
    _words = shape.words;
    _summaryWords = shape.summaryWords;
}

RectangleIndex::Search::Search(const RectangleIndex& index, const Rectangle& area)
    : _index{index}, _rectangles{index._rectangles.begin()}, _size{index.Size()}, _area{area}
{
    // Many routers add no routes, and their searches of the routes added find nothing.
    if (_size == 0) {
        _number = 1;
        return;
    }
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

inline RectangleIndex::Word RectangleIndex::Search::SharedBy(const std::array<const Word*, 4>& sets, int word)
{
    return sets[0][word] & sets[1][word] & sets[2][word] & sets[3][word];
}

int RectangleIndex::Search::NextCandidateWord()
{
    while (_candidates == 0 && ++_summaryWord < _index._summaryWords) _candidates = SharedBy(_summaries, _summaryWord);
    if (_candidates == 0) return -1;
    const int word = _summaryWord * kWordBits + std::countr_zero(_candidates);
    _candidates &= _candidates - 1;
    return word;
}

inline int RectangleIndex::Search::NextSuspect(int& word, Word& suspects)
{
    const int words = _index._words;
    while (suspects == 0) {
        if (_summaries[0] != nullptr && word + 1 < words) {
            // The next word where all four sets hold some rectangle, if any; those beyond the room after them.
            const int candidate = NextCandidateWord();
            word = candidate < 0 ? words - 1 : candidate;
            suspects = candidate < 0 ? 0 : SharedBy(_sets, word);
            continue;
        }
        // The words that the four sets share nothing in are passed in a loop of their own, which reads the sets
        // from a copy that stays in registers.
        const std::array<const Word*, 4> sets = _sets;
        Word shared = 0;
        while (shared == 0 && ++word < words) shared = SharedBy(sets, word);
        suspects = word < words ? shared : ~Word{0};
    }
    const int bit = std::countr_zero(suspects);
    suspects &= suspects - 1;
    return word * kWordBits + bit + 1;
}

void RectangleIndex::Search::operator++()
{
    // A list too short for an index is read in turn.
    if (_index._words == 0) {
        int number = _number;
        do ++number;
        while (number <= _size && !(_rectangles[number - 1].Overlaps(_area) && !_rectangles[number - 1].IsEmpty()));
        _number = number;
        return;
    }
    // Those beyond the room of the index are all suspected, and an empty one, inside out, may pass the test of overlap.
    // The word read and its suspects stay in locals while the suspects are looked at, so that each word costs its
    // four reads and nothing more.
    int word = _word;
    Word suspects = _suspects;
    int number = 0;
    do number = NextSuspect(word, suspects);
    while (number <= _size && !(_rectangles[number - 1].Overlaps(_area) && !_rectangles[number - 1].IsEmpty()));
    _number = number;
    _word = word;
    _suspects = suspects;
}

} // namespace routing
