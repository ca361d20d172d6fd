#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

/// The keys that a table may hold, by one bit of a hash of each, set when one is put in and cleared only all at once,
/// when the table starts again. Most keys looked for in a large table that holds none of them are told so at the cost
/// of a read from a small one, where a look-up in the large one misses the cache several times.
class MaybeKept {
public:
    /// False only for a key that was not marked since the bits were cleared.
    [[gnu::always_inline]] bool MayHold(std::size_t hash) const
    {
        if (_words.empty()) return false;
        const std::size_t bit = BitOf(hash);
        return (_words[bit / kWordBits] >> (bit % kWordBits) & 1) != 0;
    }

    /// Once `Reset` has given it room.
    void Mark(std::size_t hash)
    {
        const std::size_t bit = BitOf(hash);
        std::uint64_t& word = _words[bit / kWordBits];
        const std::uint64_t mask = std::uint64_t{1} << (bit % kWordBits);
        if ((word & mask) != 0) return;
        word |= mask;
        ++_marks;
    }

    /// The bits set: a key marked again, or one that shares its bit with another, sets none.
    std::size_t Marks() const { return _marks; }

    /// Clears the bits, with room for as many keys: while they are no more, an eighth of the bits are set at most, so
    /// that a key not marked is taken for one once in eight times at most.
    void Reset(std::size_t keys)
    {
        Prepare(keys);
        LayOut(1, 1);
    }

    /// Has room for as many keys, none of whose bits is laid out yet: `LayOut` clears them a share at a time, and
    /// the bits are read and marked once they all are.
    void Prepare(std::size_t keys)
    {
        constexpr std::size_t kBitsPerKey = 8;
        constexpr std::size_t kFewestBits = 4096;
        const std::size_t bits = std::bit_ceil(std::max(keys * kBitsPerKey, kFewestBits));
        _wordCount = bits / kWordBits;
        _words.clear();
        _words.reserve(_wordCount);
        _shift = std::countl_zero(bits) + 1;
        _marks = 0;
    }

    /// Clears the bits up to `parts` in `whole` of them, all of them once `parts` reaches `whole`.
    void LayOut(std::size_t parts, std::size_t whole)
    {
        const std::size_t laid = parts >= whole ? _wordCount : _wordCount * parts / whole;
        if (laid > _words.size()) _words.resize(laid, 0);
    }

private:
    static constexpr std::size_t kWordBits = 64;

    /// Fibonacci hashing, whose highest bits follow all bits of the hash, where addresses share their lowest ones.
    std::size_t BitOf(std::size_t hash) const
    {
        constexpr std::uint64_t kGoldenRatio = 0x9E3779B97F4A7C15;
        return static_cast<std::size_t>(static_cast<std::uint64_t>(hash) * kGoldenRatio >> _shift);
    }

    std::vector<std::uint64_t> _words;
    std::size_t _wordCount = 0; ///< Those that `_words` holds once they are laid out.
    int _shift = 0;             ///< Keeps as many bits of the hash as there are bits.
    std::size_t _marks = 0;
};
