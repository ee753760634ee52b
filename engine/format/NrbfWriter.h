#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/format/NrbfFormat.h"
#include "engine/format/NrbfType.h"

namespace engine {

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
    void Enqueue(std::function<void()> body) { queue_.push_back(std::move(body)); }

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
    void Boxed(const NrbfPrimitive& value);   // a primitive in an object slot
    void String(const std::string& value);    // inline the first time, then by reference
    void Reference(int32_t id);
    void Null();
    void Nulls(int32_t count);                // a run of null elements

    // Runs every queued body, then returns header + records + end record.
    std::vector<uint8_t> Finish(int32_t rootId);

private:
    void Byte(uint8_t b) { out_.push_back(b); }
    void Int32(int32_t v);
    void Bytes(const void* p, std::size_t n);
    void LengthPrefixed(const std::string& s);
    void EnsureLibrary();
    void TypeInfo(const std::vector<NrbfType::Wire>& types);

    std::string userLibrary_;
    std::vector<uint8_t> out_;
    std::deque<std::function<void()>> queue_;
    int32_t nextId_ = 1;
    int32_t libraryId_ = 0;
    std::unordered_map<const void*, int32_t> identities_;
    std::unordered_map<std::string, int32_t> strings_;
    std::map<std::string, int32_t> classMetadata_;
};

}  // namespace engine
