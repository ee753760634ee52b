#pragma once
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

#include "engine/format/NrbfFormat.h"
#include "engine/format/NrbfType.h"

namespace engine {

// Bounds the reader keeps to, whatever the stream claims.
struct NrbfLimits {
    int maxDepth = 100;                       // nesting of records and of the object graph
    std::size_t maxNullElements = 1u << 20;   // array elements made by null runs, in total
    std::size_t maxStringBytes = 64u << 20;   // one string
    int32_t maxMembers = 4096;                // members of one class
};

// Values by object id, with T{} for none: the small positive ids writers use (numbering objects
// from 1) in a table, so long as it takes no more room than the stream itself (every object
// takes bytes of its own), any other ids in a map.
template <class T>
class NrbfIdTable {
public:
    explicit NrbfIdTable(std::size_t streamBytes = 0) : denseLimit_(streamBytes / 4 + 1024) {}
    T Find(int32_t id) const {
        if (id > 0 && static_cast<std::size_t>(id) < dense_.size()) return dense_[static_cast<std::size_t>(id)];
        if (sparse_.empty()) return T{};
        const auto it = sparse_.find(id);
        return it == sparse_.end() ? T{} : it->second;
    }
    // False, changing nothing, when the id has a value already.
    bool Insert(int32_t id, T value) {
        if (id > 0 && static_cast<std::size_t>(id) <= denseLimit_) {
            const auto at = static_cast<std::size_t>(id);
            if (dense_.size() <= at) dense_.resize(std::max(at + 1, std::min(2 * dense_.size(), denseLimit_ + 1)), T{});
            if (dense_[at] != T{}) return false;
            dense_[at] = value;
            return true;
        }
        return sparse_.emplace(id, value).second;
    }

private:
    std::size_t denseLimit_;
    std::vector<T> dense_;
    std::unordered_map<int32_t, T> sparse_;
};

// A stream parsed into its records, each object by its id, before any typed value is made.
//
// Parsing checks the format itself (record kinds, lengths and counts against the bytes left,
// unique object ids, metadata and library ids defined before use, the end record and nothing
// after it) and checks every class record against the layouts the caller accepts: a class whose
// name is not accepted, or whose members differ from its accepted layout, fails the parse.
// Member references are checked once the whole stream is in: each must name an object.
//
// The document refers to the bytes it was parsed from (its strings are views of them): they must
// outlive it.
class NrbfDocument {
public:
    // A member or element value: null, a primitive, or a reference to an object by id. Small, as
    // a stream holds many: a decimal is kept by the document and named here by its place.
    class Value {
    public:
        Value() = default;
        static Value Reference(int32_t id) {
            Value v;
            v.kind_ = Kind::Reference;
            v.bits_.ref = id;
            return v;
        }
        bool IsNull() const { return kind_ == Kind::Null; }
        bool IsPrimitive() const { return kind_ == Kind::Primitive; }
        // The primitive's type (None for anything else).
        NrbfPrimitiveType primitiveType() const { return type_; }
        const int32_t* Ref() const { return kind_ == Kind::Reference ? &bits_.ref : nullptr; }
        // The primitive's bits, read as the type it was parsed as: Boolean; the signed integer
        // types, TimeSpan and DateTime (widened); the unsigned ones and Char; Single; Double.
        bool Bool() const { return bits_.b; }
        int64_t Signed() const { return bits_.i; }
        uint64_t Unsigned() const { return bits_.u; }
        float Float() const { return bits_.f; }
        double Double() const { return bits_.d; }

    private:
        friend class NrbfDocument;
        friend class NrbfParser;
        enum class Kind : uint8_t { Null, Primitive, Reference };
        Kind kind_ = Kind::Null;
        NrbfPrimitiveType type_ = NrbfPrimitiveType::None;
        union Bits {
            bool b;
            int64_t i;
            uint64_t u;  // also a decimal's place among the document's
            float f;
            double d;
            int32_t ref;
        } bits_{};
    };
    struct ClassMeta {
        std::size_t index = 0;  // its place among the stream's class records (0 to classCount() - 1)
        std::string name;
        bool system = false;
        std::vector<std::string> memberNames;
        std::vector<NrbfType::Wire> memberTypes;
    };
    struct Object {
        enum class Kind { Class, String, Array };
        explicit Object(Kind k, const ClassMeta* m = nullptr) : kind(k), meta(m) {}
        Kind kind;
        const ClassMeta* meta = nullptr;  // Class
        std::string_view text;            // String
        const NrbfType::Wire* elementType = nullptr;  // Array (kept by the document)
        std::span<const Value> values;    // Class: members in order; Array: elements
    };

    // Whether a class record with this declared shape may appear in the stream.
    using LayoutCheck = std::function<bool(const ClassMeta&)>;

    // Throws NrbfException on anything malformed.
    static NrbfDocument Parse(std::span<const uint8_t> bytes, const LayoutCheck& accept, const NrbfLimits& limits = {});

    NrbfDocument(NrbfDocument&&) = default;
    NrbfDocument& operator=(NrbfDocument&&) = default;
    NrbfDocument(const NrbfDocument&) = delete;
    NrbfDocument& operator=(const NrbfDocument&) = delete;

    int32_t rootId() const { return rootId_; }
    // Throws NrbfException for an id no object has.
    const Object& Get(int32_t id) const { return objects_[IndexOf(id)]; }
    // Where the object with this id stands among all objects (0 to objectCount() - 1); throws
    // NrbfException for an id no object has.
    std::size_t IndexOf(int32_t id) const {
        const std::uint32_t at = index_.Find(id);
        if (at == 0) FailMissing(id);
        return at - 1;
    }
    const Object& At(std::size_t index) const { return objects_[index]; }
    // The primitive a value holds (the value must hold one).
    NrbfPrimitive PrimitiveOf(const Value& v) const;
    // The decimal a Decimal primitive holds.
    const Decimal& DecimalOf(const Value& v) const { return decimals_[v.bits_.u]; }
    std::size_t classCount() const { return metas_.size(); }
    std::size_t objectCount() const { return objects_.size(); }
    std::size_t elementCount() const { return elements_; }

private:
    NrbfDocument() = default;
    [[noreturn]] static void FailMissing(int32_t id);
    bool Has(int32_t id) const { return index_.Find(id) != 0; }

    // Room for n values that stays where it is (blocks of values are never moved), to be written
    // before it is read.
    std::span<Value> AllocateValues(std::size_t n);

    int32_t rootId_ = 0;
    std::vector<Object> objects_;
    std::vector<Decimal> decimals_;
    // Storage only: each value is written before it is read, so a block is not cleared first.
    struct FreeValues {
        void operator()(Value* p) const { ::operator delete(p); }
    };
    std::vector<std::unique_ptr<Value[], FreeValues>> valueBlocks_;
    Value* fillBlock_ = nullptr;  // the block small objects take their values from
    std::size_t blockUsed_ = 0;
    NrbfIdTable<std::uint32_t> index_;  // object positions plus one, by id
    std::vector<std::unique_ptr<ClassMeta>> metas_;
    std::deque<NrbfType::Wire> elementTypes_;  // of the arrays; a deque keeps them in place
    std::size_t elements_ = 0;
    friend class NrbfParser;
};

}  // namespace engine
