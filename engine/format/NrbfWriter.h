#pragma once
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/format/NrbfFormat.h"
#include "engine/format/NrbfType.h"

namespace engine {

class NrbfCodec;

// Writes one MS-NRBF stream, laid out the way .NET's own formatter lays it out: the root record
// first, every other object as a top-level record after the one that first refers to it, each
// reference a member reference, class metadata written once per class and reused by id, and a
// library record before the first record that names its library.
//
// Object bodies are queued (Enqueue) and written breadth-first by Finish, so a deep graph needs
// no deep recursion. Used by NrbfCodec's typed layer.
class NrbfWriter {
public:
    explicit NrbfWriter(std::string userLibrary);

    const std::string& userLibrary() const { return userLibrary_; }

    int32_t NewId() { return nextId_++; }
    // The id of a shared object: the same identity always gets the same id; isNew tells the
    // first time.
    int32_t IdFor(const void* identity, bool& isNew);

    // An object body written later by Finish: run(writer, job), with what the body needs.
    struct Job {
        void (*run)(NrbfWriter&, const Job&) = nullptr;
        const NrbfCodec* codec = nullptr;
        const void* a = nullptr;
        const void* b = nullptr;
        int32_t id = 0;
        int32_t n = 0;
    };
    void Enqueue(const Job& job) { queue_.push_back(job); }

    // Declared class of a record: its name, the system library or the user one, and its members.
    struct ClassShape {
        std::string name;
        bool system = false;
        std::vector<std::string> memberNames;
        std::vector<NrbfType::Wire> memberTypes;
    };
    void BeginClass(int32_t id, const ClassShape& shape);
    void BeginPrimitiveArray(int32_t id, int32_t length, NrbfPrimitiveType type);
    void BeginStringArray(int32_t id, int32_t length);
    void BeginObjectArray(int32_t id, int32_t length);
    // A one-dimensional BinaryArray: Single, or Jagged when its elements are arrays (as .NET
    // writes them). Throws std::invalid_argument for the other shapes.
    void BeginBinaryArray(int32_t id, int32_t length, NrbfBinaryArrayType shape, const NrbfType::Wire& element);

    // Member and element values.
    void Raw(const NrbfPrimitive& value);     // a primitive member, no record
    // A primitive member of a fixed width as it stands in memory (little-endian).
    template <class T>
    void RawFixed(const T& value) {
        static_assert(std::is_trivially_copyable_v<T>);
        Bytes(&value, sizeof value);
    }
    void RawDecimal(const Decimal& value);
    void Boxed(const NrbfPrimitive& value);   // a primitive in an object slot
    // Inline the first time, then by reference. The string must outlive the writer (a member of
    // the graph being written).
    void String(const std::string& value);
    void Reference(int32_t id);
    void Null();
    void Nulls(int32_t count);                // a run of null elements

    // Runs every queued body, then returns header + records + end record.
    std::vector<uint8_t> Finish(int32_t rootId);

private:
    // The buffer is kept at its whole capacity; size_ says how much of it is written.
    void Byte(uint8_t b) {
        if (size_ == out_.size()) Grow(1);
        out_[size_++] = b;
    }
    void Int32(int32_t v) { Bytes(&v, 4); }
    void Bytes(const void* p, std::size_t n) {
        if (out_.size() - size_ < n) Grow(n);
        std::memcpy(out_.data() + size_, p, n);
        size_ += n;
    }
    void Grow(std::size_t atLeast);
    void Utf8(uint32_t codePoint);
    void LengthPrefixed(std::string_view s) {
        // Nearly every text is shorter than 128 bytes: a one-byte length, then the text.
        if (s.size() < 0x80 && out_.size() - size_ > s.size()) {
            out_[size_++] = static_cast<uint8_t>(s.size());
            std::memcpy(out_.data() + size_, s.data(), s.size());
            size_ += s.size();
            return;
        }
        LongLengthPrefixed(s);
    }
    void LongLengthPrefixed(std::string_view s);
    void EnsureLibrary();
    void TypeInfo(std::span<const NrbfType::Wire> types);

    // Open-addressed table from a key to an id, at most half full, so that a key met for the
    // first time costs no allocation of its own. Slot gives the key's hash, whether the slot is
    // free, whether it holds a key, and takes one.
    template <class Slot>
    class FlatIds {
    public:
        using Key = typename Slot::Key;
        explicit FlatIds(std::size_t capacity);
        // The id kept for key; a new key gets a slot holding 0 (inserted tells), which the
        // caller fills before the next call.
        int32_t& Emplace(Key key, bool& inserted);

    private:
        void Rehash();
        std::vector<Slot> slots_;
        std::size_t used_ = 0;
    };
    // By address; addresses are never null.
    struct AddressSlot {
        using Key = const void*;
        const void* key = nullptr;
        int32_t id = 0;
        static std::size_t Hash(Key k);
        std::size_t Hash() const { return Hash(key); }
        bool Free() const { return key == nullptr; }
        bool Holds(Key k) const { return key == k; }
        void Take(Key k) { key = k; }
    };
    // By content; the strings are views of the graph's own, which outlive the writer. Sixteen
    // bytes, so that a probe stays in few cache lines; a text too long for the 32-bit size fails
    // LengthPrefixed when it is first written.
    struct TextSlot {
        using Key = std::string_view;
        const char* data = nullptr;
        uint32_t size = 0;
        int32_t id = 0;  // 0: free (ids start at 1)
        static std::size_t Hash(Key k);
        std::size_t Hash() const { return Hash(Key(data, size)); }
        bool Free() const { return id == 0; }
        bool Holds(Key k) const { return size == k.size() && std::memcmp(data, k.data(), k.size()) == 0; }
        void Take(Key k) {
            data = k.data();
            size = static_cast<uint32_t>(k.size());
        }
    };
    using AddressIds = FlatIds<AddressSlot>;
    using TextIds = FlatIds<TextSlot>;

    // Looks strings up by view, so that finding one copies nothing.
    struct TextHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    using TextMap = std::unordered_map<std::string, int32_t, TextHash, std::equal_to<>>;

    std::string userLibrary_;
    std::vector<uint8_t> out_;
    std::size_t size_ = 0;
    std::vector<Job> queue_;  // run in order; jobs queue more as they run
    int32_t nextId_ = 1;
    int32_t libraryId_ = 0;
    AddressIds identities_;
    TextIds strings_;
    TextMap classMetadata_;
    // The metadata id last found for a shape, by the shape's address (its name confirms it):
    // shapeIndex_ holds, by address, one more than the shape's place in seenShapes_.
    struct SeenShape {
        int32_t id;
        std::string name;
    };
    AddressIds shapeIndex_;
    std::vector<SeenShape> seenShapes_;
};

}  // namespace engine
