#pragma once
#include <cstddef>
#include <new>
#include <vector>

namespace engine {

// Blocks of one size, carved from large chunks and handed out again once returned, so that
// records made and dropped often (the routines' states) lie together in memory and cost no
// trip to the general allocator. Main thread only. The chunks are never given back: a pool
// lives as long as the process.
class BlockPool {
public:
    explicit BlockPool(std::size_t blockSize)
        : blockSize_((blockSize + alignof(std::max_align_t) - 1) / alignof(std::max_align_t) * alignof(std::max_align_t)) {}
    BlockPool(const BlockPool&) = delete;
    BlockPool& operator=(const BlockPool&) = delete;

    void* Allocate() {
        if (!free_) Grow();
        Free* block = free_;
        free_ = block->next;
        return block;
    }
    void Release(void* block) {
        auto* f = static_cast<Free*>(block);
        f->next = free_;
        free_ = f;
    }
    std::size_t blockSize() const { return blockSize_; }

private:
    struct Free {
        Free* next;
    };
    void Grow() {
        constexpr std::size_t kChunkBytes = 64 * 1024;
        const std::size_t count = blockSize_ < kChunkBytes ? kChunkBytes / blockSize_ : 1;
        char* chunk = static_cast<char*>(::operator new(count * blockSize_));
        chunks_.push_back(chunk);
        // Handed out in address order.
        for (std::size_t i = count; i-- > 0;) Release(chunk + i * blockSize_);
    }

    std::size_t blockSize_;
    Free* free_ = nullptr;
    std::vector<char*> chunks_;
};

// An allocator over one process-wide pool per block size, for std::allocate_shared.
template <class T>
class PoolAllocator {
public:
    using value_type = T;
    PoolAllocator() = default;
    template <class U>
    PoolAllocator(const PoolAllocator<U>&) {}

    T* allocate(std::size_t n) {
        if (n != 1) return static_cast<T*>(::operator new(n * sizeof(T)));
        return static_cast<T*>(Pool().Allocate());
    }
    void deallocate(T* p, std::size_t n) {
        if (n != 1) {
            ::operator delete(p);
            return;
        }
        Pool().Release(p);
    }
    template <class U>
    bool operator==(const PoolAllocator<U>&) const { return true; }

private:
    static BlockPool& Pool() {
        static BlockPool* pool = new BlockPool(sizeof(T));  // lives as long as the process
        return *pool;
    }
};

}  // namespace engine
