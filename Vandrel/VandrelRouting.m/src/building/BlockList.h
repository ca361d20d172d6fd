#pragma once

#include <cstddef>
#include <iterator>
#include <memory>
#include <utility>
#include <vector>

/// A list of objects in an order, each where it is, so that pointers to them stay valid while others come and go.
/// They are held in blocks of a few hundred, none empty: one that comes or goes shifts the others of its block only,
/// and its position is found by counting the objects of the blocks before it.
template <class Object>
class BlockList {
    using Block = std::vector<std::unique_ptr<Object>>;

public:
    class Iterator {
    public:
        Object& operator*() const { return *(*_blocks)[_block][_offset]; }
        Object* operator->() const { return &**this; }
        bool operator==(const Iterator&) const = default;

        Iterator& operator++()
        {
            if (++_offset == (*_blocks)[_block].size()) {
                ++_block;
                _offset = 0;
            }
            return *this;
        }

        Iterator& operator--()
        {
            if (_offset == 0) _offset = (*_blocks)[--_block].size();
            --_offset;
            return *this;
        }

    private:
        friend class BlockList;
        Iterator(std::vector<Block>& blocks, std::size_t block, std::size_t offset)
            : _blocks{&blocks}, _block{block}, _offset{offset}
        {
        }

        std::vector<Block>* _blocks;
        std::size_t _block;
        std::size_t _offset;
    };

    std::size_t Size() const { return _size; }
    Iterator begin() { return {_blocks, 0, 0}; }
    Iterator end() { return {_blocks, _blocks.size(), 0}; }

    /// The object at that position, from 0; `end()` for the size.
    Iterator At(std::size_t position)
    {
        std::size_t block = 0;
        for (; block < _blocks.size() && position >= _blocks[block].size(); ++block) position -= _blocks[block].size();
        return {_blocks, block, position};
    }

    void Insert(std::size_t position, std::unique_ptr<Object> object)
    {
        if (position == _size) return Append(std::move(object));
        const Iterator at = At(position);
        Block& block = _blocks[at._block];
        block.insert(block.begin() + static_cast<std::ptrdiff_t>(at._offset), std::move(object));
        ++_size;
        // A full block is cut in two.
        if (block.size() < 2 * kBlockSize) return;
        Block second(std::make_move_iterator(block.begin() + kBlockSize), std::make_move_iterator(block.end()));
        block.resize(kBlockSize);
        _blocks.insert(_blocks.begin() + static_cast<std::ptrdiff_t>(at._block) + 1, std::move(second));
    }

    void Erase(std::size_t position)
    {
        const Iterator at = At(position);
        Block& block = _blocks[at._block];
        block.erase(block.begin() + static_cast<std::ptrdiff_t>(at._offset));
        --_size;
        if (block.empty()) _blocks.erase(_blocks.begin() + static_cast<std::ptrdiff_t>(at._block));
    }

    void Append(std::unique_ptr<Object> object)
    {
        if (_blocks.empty() || _blocks.back().size() >= kBlockSize) _blocks.emplace_back().reserve(kBlockSize);
        _blocks.back().push_back(std::move(object));
        ++_size;
    }

    /// Keeps the first `size`.
    void Truncate(std::size_t size)
    {
        if (size >= _size) return;
        const Iterator at = At(size);
        _blocks[at._block].resize(at._offset);
        _blocks.resize(at._offset == 0 ? at._block : at._block + 1);
        _size = size;
    }

    void Clear()
    {
        _blocks.clear();
        _size = 0;
    }

private:
    static constexpr std::size_t kBlockSize = 256;

    std::vector<Block> _blocks;
    std::size_t _size = 0;
};
