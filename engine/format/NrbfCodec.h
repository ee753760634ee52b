#pragma once
#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/format/NrbfBox.h"
#include "engine/format/NrbfDocument.h"
#include "engine/format/NrbfFormat.h"
#include "engine/format/NrbfType.h"
#include "engine/format/NrbfWriter.h"

namespace engine {

class NrbfCodec;
class NrbfReadContext;

template <class F>
struct IsVectorOrOptionalVector : std::false_type {};
template <class E, class A>
struct IsVectorOrOptionalVector<std::vector<E, A>> : std::true_type {};
template <class E, class A>
struct IsVectorOrOptionalVector<std::optional<std::vector<E, A>>> : std::true_type {};

// How a std::vector member is stored: as a plain array (T[]) or as a generic List<T>.
enum class NrbfAs { Array, List };

// Traits tell the codec how a C++ type travels. Supported: bool, the fixed-width integers,
// float, double, Decimal, enumerations (as their 32-bit value), std::string, NrbfBox (an
// "any object" slot), std::shared_ptr<R> of a registered record R (shared: written once, read
// back as one object; may be null; a record cannot reach itself again through its members, since
// shared ownership could never release such a cycle), std::vector<E> (an array, or a List with NrbfAs::List),
// maps (anything with key_type and mapped_type: a Dictionary) and std::optional<X> of those
// (null when empty). A string, array, list or map read from null comes back empty.
template <class F, class Enable = void>
struct NrbfTraits;

// Selects the List form for a vector (or optional vector) in NrbfTraits.
template <class V>
struct NrbfListOf {};

// The context of one read: the parsed stream, objects already made (shared records), the depth
// of the graph walk and a budget that bounds how much copying a stream can cause.
class NrbfReadContext {
public:
    NrbfReadContext(const NrbfDocument& doc, const NrbfCodec& codec, const NrbfLimits& limits, std::size_t inputSize);

    const NrbfCodec& codec() const { return codec_; }
    // The object a value refers to, of the expected kind; null gives nullptr.
    const NrbfDocument::Object* Deref(const NrbfDocument::Value& v, NrbfDocument::Object::Kind kind,
                                      std::string_view what);
    const NrbfDocument::Object& Target(int32_t id) const { return doc_.Get(id); }
    // The position of an object among the document's (throws for an unknown id).
    std::size_t IndexOf(int32_t id) const { return doc_.IndexOf(id); }
    const NrbfDocument::Object& At(std::size_t index) const { return doc_.At(index); }
    NrbfPrimitive ExpectPrimitive(const NrbfDocument::Value& v, NrbfPrimitiveType type) const {
        if (!v.IsPrimitive() || v.primitiveType() != type) FailExpected(type);
        return doc_.PrimitiveOf(v);
    }
    NrbfPrimitive PrimitiveOf(const NrbfDocument::Value& v) const { return doc_.PrimitiveOf(v); }
    // Fails unless the value is a primitive of this type.
    void Expect(const NrbfDocument::Value& v, NrbfPrimitiveType type) const {
        if (!v.IsPrimitive() || v.primitiveType() != type) FailExpected(type);
    }
    const Decimal& DecimalOf(const NrbfDocument::Value& v) const { return doc_.DecimalOf(v); }
    // Whether a class record is of the named class. A match is kept for the record's class by
    // the name's address, so the name must be the codec's own (it outlives the read).
    bool IsClass(const NrbfDocument::ClassMeta& meta, const std::string& name) {
        const std::string*& matched = matched_[meta.index];
        if (matched == &name) return true;
        if (meta.name != name) return false;
        matched = &name;
        return true;
    }
    void Spend(std::size_t units) {
        if (units > budget_) Fail("the graph expands beyond the limit");
        budget_ -= units;
    }
    [[noreturn]] void Fail(const std::string& what) const;

    struct Depth {
        explicit Depth(NrbfReadContext& c) : ctx(c) {
            if (++ctx.depth_ > ctx.limits_.maxDepth) ctx.Fail("the graph is nested deeper than the limit");
        }
        ~Depth() { --ctx.depth_; }
        NrbfReadContext& ctx;
    };

    // The record already read from the object at this position; fails for a record still being
    // read (a cycle) or one read as another type.
    std::shared_ptr<void> Memo(std::size_t index, int32_t id, const std::type_info& type);
    void Remember(std::size_t index, const std::type_info& type, std::shared_ptr<void> object);
    void Finished(std::size_t index) { memo_[index].complete = true; }

private:
    [[noreturn]] void FailExpected(NrbfPrimitiveType type) const;

    const NrbfDocument& doc_;
    const NrbfCodec& codec_;
    NrbfLimits limits_;
    int depth_ = 0;
    std::size_t budget_;
    struct Made {
        const std::type_info* type = nullptr;  // null: not read yet
        std::shared_ptr<void> object;
        bool complete = false;
    };
    std::vector<Made> memo_;  // by object position
    std::vector<const std::string*> matched_;  // by class record: the name it last matched
};

// One registered record: its name in the stream and its members in order.
struct NrbfRecordLayout {
    struct Member {
        std::string name;
        std::function<NrbfType::Ptr(const NrbfCodec&)> typeOf;
        std::function<void(NrbfWriter&, const NrbfCodec&, const void*)> write;
        // Reads a value into the member of a record: read(ctx, value, record, field), where
        // field holds the member's pointer. A plain function, as it runs for every member read.
        using Reader = void (*)(NrbfReadContext&, const NrbfDocument::Value&, void*, const void*);
        Reader read = nullptr;
        alignas(std::max_align_t) unsigned char field[2 * sizeof(void*)] = {};
        void Read(NrbfReadContext& ctx, const NrbfDocument::Value& v, void* record) const { read(ctx, v, record, field); }
        // An enumeration: written as its 32-bit value, read from that or from .NET's own form.
        bool enumeration = false;
        // Added after streams were first written: a stream may end the class before it.
        bool optional = false;
        NrbfType::Ptr type;  // filled when the codec is prepared
    };
    std::string name;
    std::vector<Member> members;
    std::shared_ptr<void> (*make)() = nullptr;
    NrbfWriter::ClassShape shape;  // filled when the codec is prepared
};

// Writes and reads object graphs as MS-NRBF streams.
//
// The codec knows only what is registered with it: each record type registers its name and
// its members (name and C++ field). Lists, dictionaries and decimals are written the way .NET
// writes its List`1, Dictionary`2 and System.Decimal, so any NRBF decoder can read the files.
// Reading is a whitelist: a class whose name is not registered, or whose member list differs
// from the registered one, fails (except that a class written before its optional members were
// added may end before them); so does every malformed stream (see NrbfDocument), with an
// NrbfException. Nothing is ever made from a name found in the stream: the expected C++ type
// drives every value read. Register everything first; reads and writes may then run on any
// thread.
class NrbfCodec {
public:
    // The library name written for the records ("CardShop, Version=1.0.0.0, ...").
    explicit NrbfCodec(std::string userLibrary);

    template <class R>
    class RecordBuilder {
    public:
        RecordBuilder(NrbfCodec& codec, NrbfRecordLayout& layout) : codec_(codec), layout_(layout) {}
        template <class F>
        RecordBuilder& Member(std::string name, F R::*field, NrbfAs as = NrbfAs::Array) {
            if (!layout_.members.empty() && layout_.members.back().optional)
                throw std::invalid_argument("A member after an optional one would be optional too: " + name);
            return AddMember(std::move(name), field, as);
        }
        // A member added after files were written: it is always written, and a class read
        // without it (a file from before it was added) leaves the field as the record's
        // constructor made it. Optional members follow every other member of the record, so
        // that an older class is a prefix of the newer one; a member that changes its type is
        // still refused.
        template <class F>
        RecordBuilder& OptionalMember(std::string name, F R::*field, NrbfAs as = NrbfAs::Array) {
            AddMember(std::move(name), field, as);
            layout_.members.back().optional = true;
            return *this;
        }

    private:
        template <class F>
        RecordBuilder& AddMember(std::string name, F R::*field, NrbfAs as) {
            if constexpr (kListable<F>) {
                if (as == NrbfAs::List) return Add<NrbfListOf<F>>(std::move(name), field);
            } else if (as == NrbfAs::List) {
                throw std::invalid_argument("Only vectors can be stored as lists: " + name);
            }
            return Add<F>(std::move(name), field);
        }
        template <class F>
        static constexpr bool kListable = IsVectorOrOptionalVector<F>::value;
        template <class Tr, class F>
        RecordBuilder& Add(std::string name, F R::*field) {
            NrbfRecordLayout::Member m;
            m.name = std::move(name);
            m.enumeration = std::is_enum_v<Tr>;
            m.typeOf = [](const NrbfCodec& c) { return NrbfTraits<Tr>::Type(c); };
            m.write = [field](NrbfWriter& w, const NrbfCodec& c, const void* obj) {
                NrbfTraits<Tr>::Write(w, c, static_cast<const R*>(obj)->*field);
            };
            static_assert(sizeof field <= sizeof m.field && std::is_trivially_copyable_v<F R::*>);
            std::memcpy(m.field, &field, sizeof field);
            m.read = [](NrbfReadContext& ctx, const NrbfDocument::Value& v, void* obj, const void* at) {
                F R::*f;
                std::memcpy(&f, at, sizeof f);
                NrbfTraits<Tr>::Read(ctx, v, static_cast<R*>(obj)->*f);
            };
            layout_.members.push_back(std::move(m));
            codec_.Changed();
            return *this;
        }
        NrbfCodec& codec_;
        NrbfRecordLayout& layout_;
    };

    // Registers the record type R under its stream name ("Types+Card").
    template <class R>
    RecordBuilder<R> Record(std::string name) {
        auto& layout = RegisterLayout(typeid(R), std::move(name));
        if constexpr (std::is_constructible_v<R, NrbfFilledByReader>) {
            layout.make = [] { return std::static_pointer_cast<void>(std::make_shared<R>(NrbfFilledByReader{})); };
        } else {
            static_assert(std::is_default_constructible_v<R>, "a record is made empty, then filled");
            layout.make = [] { return std::static_pointer_cast<void>(std::make_shared<R>()); };
        }
        return RecordBuilder<R>(*this, layout);
    }

    // The whole graph of root as a stream. Throws std::invalid_argument for a null root or a
    // record type that is not registered.
    template <class T>
    std::vector<uint8_t> Write(const T& root) const {
        Prepare();
        NrbfWriter w(userLibrary_);
        const int32_t id = NrbfTraits<T>::Enqueue(w, *this, root);
        if (id == 0) throw std::invalid_argument("The root object of a graph cannot be null");
        return w.Finish(id);
    }

    // The root of a stream, as a T. Throws NrbfException on anything malformed, unexpected or
    // of another type.
    template <class T>
    T Read(std::span<const uint8_t> bytes, const NrbfLimits& limits = {}) const {
        Prepare();
        const auto& expected = Kept<NrbfTraits<T>>([this] { return ExpectedFor(NrbfTraits<T>::Type(*this)); });
        const NrbfDocument doc = NrbfDocument::Parse(bytes, AcceptFor(expected), limits);
        NrbfReadContext ctx(doc, *this, limits, bytes.size());
        T out{};
        NrbfTraits<T>::Read(ctx, NrbfDocument::Value::Reference(doc.rootId()), out);
        return out;
    }

    const std::string& userLibrary() const { return userLibrary_; }
    // The layout registered for a C++ record type; throws std::invalid_argument when none is.
    const NrbfRecordLayout& LayoutOf(std::type_index type) const;

    // What make() gives for this codec, made once per thread and kept until a registration
    // changes the codec: the traits keep their declared types, names and class shapes here
    // rather than build them for every value. Key tells the kept values apart. A reference
    // stays good while this thread uses no other codec for the same key.
    template <class Key, class F>
    const auto& Kept(F make) const {
        using V = std::decay_t<decltype(make())>;
        struct Slot {
            std::uint64_t generation = 0;
            V value{};
        };
        thread_local Slot slot;
        const std::uint64_t now = generation_.load(std::memory_order_acquire);
        if (slot.generation != now) {
            slot.value = make();
            slot.generation = now;
        }
        return slot.value;
    }

private:
    NrbfRecordLayout& RegisterLayout(std::type_index type, std::string name);
    void Changed();
    void Prepare() const;
    // The class records a stream whose root has this type may hold, with their members.
    struct ExpectedClass;
    using ExpectedClasses = std::shared_ptr<const std::unordered_map<std::string, ExpectedClass>>;
    ExpectedClasses ExpectedFor(const NrbfType::Ptr& root) const;
    NrbfDocument::LayoutCheck AcceptFor(const ExpectedClasses& expected) const;

    std::string userLibrary_;
    // Unique among every codec of the process, and renewed by each registration.
    std::atomic<std::uint64_t> generation_;
    std::unordered_map<std::type_index, std::unique_ptr<NrbfRecordLayout>> layouts_;
    std::unordered_map<std::string, const NrbfRecordLayout*> byName_;
    mutable std::mutex prepareMutex_;
    mutable bool prepared_ = false;
};

// ---- traits -------------------------------------------------------------------------------

namespace nrbf_detail {
template <class F>
constexpr NrbfPrimitiveType PrimitiveOf() {
    if constexpr (std::is_same_v<F, bool>) return NrbfPrimitiveType::Boolean;
    else if constexpr (std::is_same_v<F, int8_t>) return NrbfPrimitiveType::SByte;
    else if constexpr (std::is_same_v<F, uint8_t>) return NrbfPrimitiveType::Byte;
    else if constexpr (std::is_same_v<F, int16_t>) return NrbfPrimitiveType::Int16;
    else if constexpr (std::is_same_v<F, uint16_t>) return NrbfPrimitiveType::UInt16;
    else if constexpr (std::is_same_v<F, int32_t>) return NrbfPrimitiveType::Int32;
    else if constexpr (std::is_same_v<F, uint32_t>) return NrbfPrimitiveType::UInt32;
    else if constexpr (std::is_same_v<F, int64_t>) return NrbfPrimitiveType::Int64;
    else if constexpr (std::is_same_v<F, uint64_t>) return NrbfPrimitiveType::UInt64;
    else if constexpr (std::is_same_v<F, float>) return NrbfPrimitiveType::Single;
    else if constexpr (std::is_same_v<F, double>) return NrbfPrimitiveType::Double;
    else if constexpr (std::is_same_v<F, Decimal>) return NrbfPrimitiveType::Decimal;
    else return NrbfPrimitiveType::None;
}
template <class F>
constexpr bool kIsPrimitive = PrimitiveOf<F>() != NrbfPrimitiveType::None;

template <class F>
struct IsVector : std::false_type {};
template <class E, class A>
struct IsVector<std::vector<E, A>> : std::true_type {};

template <class F, class = void>
struct IsMap : std::false_type {};
template <class F>
struct IsMap<F, std::void_t<typename F::key_type, typename F::mapped_type>> : std::true_type {};

// Member values of object kinds: a reference to the queued object, or null.
inline void RefOrNull(NrbfWriter& w, int32_t id) {
    if (id) w.Reference(id);
    else w.Null();
}

// The 32-bit value of an enumeration: the value itself, or, as .NET writes an enumeration
// member, a record holding it as its one member "value__".
const NrbfDocument::Value& EnumerationValue(NrbfReadContext& ctx, const NrbfDocument::Value& v);

// An array type as written and checked: made once per codec (see NrbfCodec::Kept).
struct ArrayInfo {
    NrbfType::Ptr element;
    NrbfType::Wire elementWire;  // the element type an array record of it declares
    NrbfType::Wire headerWire;   // for a BinaryArray record
    NrbfBinaryArrayType shape = NrbfBinaryArrayType::Single;
    std::string what;  // "an array of ..." for errors
};
ArrayInfo MakeArrayInfo(const NrbfCodec& c, NrbfType::Ptr element);
// The elements of an array object, checked against the declared element type.
const NrbfDocument::Object* ArrayOf(NrbfReadContext& ctx, const NrbfDocument::Value& v, const ArrayInfo& info);
void WriteArrayHeader(NrbfWriter& w, int32_t id, int32_t length, const ArrayInfo& info);
int32_t CheckedLength(std::size_t n);

// A List`1 type as written and checked.
struct ListInfo {
    std::string name;
    NrbfWriter::ClassShape shape;
};
ListInfo MakeListInfo(const NrbfCodec& c, const NrbfType::Ptr& list);

// A Dictionary`2 type as written and checked.
struct DictionaryInfo {
    std::string name;
    std::string entryName;
    NrbfWriter::ClassShape shape;     // the dictionary's class
    NrbfWriter::ClassShape comparer;  // its comparer's (no members)
    NrbfWriter::ClassShape entry;     // each key-value pair's
    NrbfType::Wire pairsWire;         // the pairs array's element type
};
DictionaryInfo MakeDictionaryInfo(const NrbfCodec& c, const NrbfType::Ptr& dictionary);
}  // namespace nrbf_detail

// Primitives, decimals and enumerations: raw member values.
template <class F>
struct NrbfTraits<F, std::enable_if_t<nrbf_detail::kIsPrimitive<F> || std::is_enum_v<F>>> {
    static constexpr NrbfPrimitiveType kType = [] {
        if constexpr (std::is_enum_v<F>) {
            static_assert(sizeof(F) == 4, "enumerations travel as 32-bit values");
            return NrbfPrimitiveType::Int32;
        } else {
            return nrbf_detail::PrimitiveOf<F>();
        }
    }();
    static NrbfType::Ptr Type(const NrbfCodec&) { return NrbfType::Primitive(kType); }
    static NrbfPrimitive Box(const F& v) {
        if constexpr (std::is_enum_v<F>) return {kType, static_cast<int64_t>(static_cast<int32_t>(v))};
        else if constexpr (std::is_same_v<F, bool> || std::is_same_v<F, float> || std::is_same_v<F, double> ||
                           std::is_same_v<F, Decimal>)
            return {kType, v};
        else if constexpr (std::is_signed_v<F>) return {kType, static_cast<int64_t>(v)};
        else return {kType, static_cast<uint64_t>(v)};
    }
    static void Write(NrbfWriter& w, const NrbfCodec&, const F& v) {
        if constexpr (std::is_enum_v<F>)
            w.RawFixed(static_cast<int32_t>(v));
        else if constexpr (std::is_same_v<F, bool>)
            w.RawFixed(static_cast<uint8_t>(v ? 1 : 0));
        else if constexpr (std::is_same_v<F, Decimal>)
            w.RawDecimal(v);
        else
            w.RawFixed(v);  // the wire's width is the type's
    }
    static void Read(NrbfReadContext& ctx, const NrbfDocument::Value& v, F& out) {
        if constexpr (std::is_enum_v<F>) {
            const NrbfDocument::Value& e = nrbf_detail::EnumerationValue(ctx, v);
            ctx.Expect(e, kType);
            out = static_cast<F>(static_cast<int32_t>(e.Signed()));
        } else {
            ctx.Expect(v, kType);
            if constexpr (std::is_same_v<F, bool>) out = v.Bool();
            else if constexpr (std::is_same_v<F, float>) out = v.Float();
            else if constexpr (std::is_same_v<F, double>) out = v.Double();
            else if constexpr (std::is_same_v<F, Decimal>) out = ctx.DecimalOf(v);
            else if constexpr (std::is_signed_v<F>) out = static_cast<F>(v.Signed());
            else out = static_cast<F>(v.Unsigned());
        }
    }
};

template <>
struct NrbfTraits<std::string> {
    static NrbfType::Ptr Type(const NrbfCodec&) { return NrbfType::String(); }
    static void Write(NrbfWriter& w, const NrbfCodec&, const std::string& v) { w.String(v); }
    static void Read(NrbfReadContext& ctx, const NrbfDocument::Value& v, std::string& out) {
        const auto* o = ctx.Deref(v, NrbfDocument::Object::Kind::String, "a string");
        if (o)
            out.assign(o->text);
        else
            out.clear();
        ctx.Spend(1 + out.size() / 8);
    }
};

template <>
struct NrbfTraits<NrbfBox> {
    static NrbfType::Ptr Type(const NrbfCodec&) { return NrbfType::Object(); }
    static void Write(NrbfWriter& w, const NrbfCodec& c, const NrbfBox& box);
    static void Read(NrbfReadContext& ctx, const NrbfDocument::Value& v, NrbfBox& out);
};

// Shared records.
template <class R>
struct NrbfTraits<std::shared_ptr<R>> {
    static const NrbfRecordLayout& Layout(const NrbfCodec& c) {
        return *c.Kept<NrbfTraits>([&c] { return &c.LayoutOf(typeid(R)); });
    }
    static NrbfType::Ptr Type(const NrbfCodec& c) { return NrbfType::Record(Layout(c).name); }
    static int32_t Enqueue(NrbfWriter& w, const NrbfCodec& c, const std::shared_ptr<R>& v) {
        if (!v) return 0;
        bool isNew = false;
        const int32_t id = w.IdFor(v.get(), isNew);
        if (isNew) w.Enqueue({&Body, &c, &Layout(c), v.get(), id, 0});
        return id;
    }
    static void Body(NrbfWriter& w, const NrbfWriter::Job& job) {
        const auto& layout = *static_cast<const NrbfRecordLayout*>(job.a);
        w.BeginClass(job.id, layout.shape);
        for (const auto& m : layout.members) m.write(w, *job.codec, job.b);
    }
    static void Write(NrbfWriter& w, const NrbfCodec& c, const std::shared_ptr<R>& v) {
        nrbf_detail::RefOrNull(w, Enqueue(w, c, v));
    }
    static void Read(NrbfReadContext& ctx, const NrbfDocument::Value& v, std::shared_ptr<R>& out) {
        out.reset();
        if (v.IsNull()) return;
        const NrbfRecordLayout& layout = Layout(ctx.codec());
        const auto* ref = v.Ref();
        if (!ref) ctx.Fail("a primitive where a " + layout.name + " was expected");
        const std::size_t at = ctx.IndexOf(*ref);
        if (auto known = ctx.Memo(at, *ref, typeid(R))) {
            out = std::static_pointer_cast<R>(known);
            return;
        }
        const auto& o = ctx.At(at);
        if (o.kind != NrbfDocument::Object::Kind::Class)
            ctx.Fail("object " + std::to_string(*ref) + " is not " + layout.name);
        if (!ctx.IsClass(*o.meta, layout.name))
            ctx.Fail("a " + o.meta->name + " where a " + layout.name + " was expected");
        NrbfReadContext::Depth depth(ctx);
        auto made = std::static_pointer_cast<R>(layout.make());
        ctx.Remember(at, typeid(R), made);  // before the members: a cycle finds it
        ctx.Spend(layout.members.size());
        // The class check let through only streams that hold every member but trailing optional ones.
        const std::size_t present = std::min(layout.members.size(), o.values.size());
        for (std::size_t i = 0; i < present; ++i) layout.members[i].Read(ctx, o.values[i], made.get());
        ctx.Finished(at);
        out = std::move(made);
    }
};

// Nullable forms: null when empty.
template <class X>
struct NrbfTraits<std::optional<X>> {
    static NrbfType::Ptr Type(const NrbfCodec& c) { return NrbfTraits<X>::Type(c); }
    static int32_t Enqueue(NrbfWriter& w, const NrbfCodec& c, const std::optional<X>& v) {
        return v ? NrbfTraits<X>::Enqueue(w, c, *v) : 0;
    }
    static void Write(NrbfWriter& w, const NrbfCodec& c, const std::optional<X>& v) {
        if (v) NrbfTraits<X>::Write(w, c, *v);
        else w.Null();
    }
    static void Read(NrbfReadContext& ctx, const NrbfDocument::Value& v, std::optional<X>& out) {
        if (v.IsNull()) {
            out.reset();
            return;
        }
        out.emplace();
        NrbfTraits<X>::Read(ctx, v, *out);
    }
};

// Arrays.
template <class V>
struct NrbfTraits<V, std::enable_if_t<nrbf_detail::IsVector<V>::value>> {
    using E = typename V::value_type;
    static NrbfType::Ptr Type(const NrbfCodec& c) { return NrbfType::Array(NrbfTraits<E>::Type(c)); }
    static const nrbf_detail::ArrayInfo& Info(const NrbfCodec& c) {
        return c.Kept<NrbfTraits>([&c] { return nrbf_detail::MakeArrayInfo(c, NrbfTraits<E>::Type(c)); });
    }
    static int32_t Enqueue(NrbfWriter& w, const NrbfCodec& c, const V& v) {
        const int32_t id = w.NewId();
        w.Enqueue({&Body, &c, &v, &Info(c), id, nrbf_detail::CheckedLength(v.size())});
        return id;
    }
    static void Body(NrbfWriter& w, const NrbfWriter::Job& job) {
        nrbf_detail::WriteArrayHeader(w, job.id, job.n, *static_cast<const nrbf_detail::ArrayInfo*>(job.b));
        for (const auto& e : *static_cast<const V*>(job.a)) NrbfTraits<E>::Write(w, *job.codec, e);
    }
    static void Write(NrbfWriter& w, const NrbfCodec& c, const V& v) { nrbf_detail::RefOrNull(w, Enqueue(w, c, v)); }
    static void Read(NrbfReadContext& ctx, const NrbfDocument::Value& v, V& out) {
        ReadFirst(ctx, v, out, std::nullopt);
    }
    // The first `count` elements (all when absent); the count must not exceed the length.
    static void ReadFirst(NrbfReadContext& ctx, const NrbfDocument::Value& v, V& out, std::optional<int32_t> count) {
        out.clear();
        const auto* o = nrbf_detail::ArrayOf(ctx, v, Info(ctx.codec()));
        if (!o) {
            if (count.value_or(0) != 0) ctx.Fail("a list with items but no item array");
            return;
        }
        const std::size_t n = count ? static_cast<std::size_t>(*count) : o->values.size();
        if (n > o->values.size()) ctx.Fail("a list longer than its item array");
        ctx.Spend(n);
        out.reserve(n);
        NrbfReadContext::Depth depth(ctx);
        for (std::size_t i = 0; i < n; ++i) {
            E e{};
            NrbfTraits<E>::Read(ctx, o->values[i], e);
            out.push_back(std::move(e));
        }
    }
};

// Lists: List`1 with its items, size and version.
template <class V>
struct NrbfTraits<NrbfListOf<V>, std::enable_if_t<nrbf_detail::IsVector<V>::value>> {
    using E = typename V::value_type;
    static NrbfType::Ptr Type(const NrbfCodec& c) { return NrbfType::List(NrbfTraits<E>::Type(c)); }
    static const nrbf_detail::ListInfo& Info(const NrbfCodec& c) {
        return c.Kept<NrbfTraits>([&c] { return nrbf_detail::MakeListInfo(c, Type(c)); });
    }
    static int32_t Enqueue(NrbfWriter& w, const NrbfCodec& c, const V& v) {
        const int32_t id = w.NewId();
        w.Enqueue({&Body, &c, &v, &Info(c), id, 0});
        return id;
    }
    static void Body(NrbfWriter& w, const NrbfWriter::Job& job) {
        const auto& v = *static_cast<const V*>(job.a);
        w.BeginClass(job.id, static_cast<const nrbf_detail::ListInfo*>(job.b)->shape);
        NrbfTraits<V>::Write(w, *job.codec, v);
        const int32_t size = nrbf_detail::CheckedLength(v.size());
        w.RawFixed(size);  // _size
        w.RawFixed(size);  // _version
    }
    static void Write(NrbfWriter& w, const NrbfCodec& c, const V& v) { nrbf_detail::RefOrNull(w, Enqueue(w, c, v)); }
    static void Read(NrbfReadContext& ctx, const NrbfDocument::Value& v, V& out) {
        out.clear();
        const std::string& name = Info(ctx.codec()).name;
        const auto* o = ctx.Deref(v, NrbfDocument::Object::Kind::Class, name);
        if (!o) return;
        if (!ctx.IsClass(*o->meta, name)) ctx.Fail("a " + o->meta->name + " where a " + name + " was expected");
        ctx.Expect(o->values[1], NrbfPrimitiveType::Int32);
        const int64_t n = o->values[1].Signed();
        if (n < 0) ctx.Fail("a list of negative size");
        NrbfReadContext::Depth depth(ctx);
        NrbfTraits<V>::ReadFirst(ctx, o->values[0], out, static_cast<int32_t>(n));
    }
};

template <class V>
struct NrbfTraits<NrbfListOf<std::optional<V>>> {
    static NrbfType::Ptr Type(const NrbfCodec& c) { return NrbfTraits<NrbfListOf<V>>::Type(c); }
    static int32_t Enqueue(NrbfWriter& w, const NrbfCodec& c, const std::optional<V>& v) {
        return v ? NrbfTraits<NrbfListOf<V>>::Enqueue(w, c, *v) : 0;
    }
    static void Write(NrbfWriter& w, const NrbfCodec& c, const std::optional<V>& v) {
        nrbf_detail::RefOrNull(w, Enqueue(w, c, v));
    }
    static void Read(NrbfReadContext& ctx, const NrbfDocument::Value& v, std::optional<V>& out) {
        if (v.IsNull()) {
            out.reset();
            return;
        }
        out.emplace();
        NrbfTraits<NrbfListOf<V>>::Read(ctx, v, *out);
    }
};

// Dictionaries: Dictionary`2 with version, comparer, hash size and an array of key-value pairs.
namespace nrbf_detail {
int32_t HashSizeFor(std::size_t count);
// The array of pairs of a dictionary object (null for an empty dictionary written without it),
// checked against the declared type.
const NrbfDocument::Object* DictionaryPairs(NrbfReadContext& ctx, const NrbfDocument::Value& v,
                                            const DictionaryInfo& info);
// One entry of such an array: its key and value, in that order.
std::span<const NrbfDocument::Value> DictionaryEntry(NrbfReadContext& ctx, const NrbfDocument::Value& e,
                                                     const DictionaryInfo& info);
// The dictionary's own record up to its pairs; the id the pairs array is to have.
int32_t BeginDictionary(NrbfWriter& w, const NrbfCodec& c, int32_t id, const DictionaryInfo& info, std::size_t count);
}  // namespace nrbf_detail

template <class M>
struct NrbfTraits<M, std::enable_if_t<nrbf_detail::IsMap<M>::value>> {
    using K = typename M::key_type;
    using V = typename M::mapped_type;
    static NrbfType::Ptr Type(const NrbfCodec& c) {
        return NrbfType::Dictionary(NrbfTraits<K>::Type(c), NrbfTraits<V>::Type(c));
    }
    static const nrbf_detail::DictionaryInfo& Info(const NrbfCodec& c) {
        return c.Kept<NrbfTraits>([&c] { return nrbf_detail::MakeDictionaryInfo(c, Type(c)); });
    }
    static int32_t Enqueue(NrbfWriter& w, const NrbfCodec& c, const M& m) {
        const int32_t id = w.NewId();
        w.Enqueue({&Body, &c, &m, &Info(c), id, 0});
        return id;
    }
    static void Body(NrbfWriter& w, const NrbfWriter::Job& job) {
        const auto& m = *static_cast<const M*>(job.a);
        const int32_t pairsId = nrbf_detail::BeginDictionary(
            w, *job.codec, job.id, *static_cast<const nrbf_detail::DictionaryInfo*>(job.b), m.size());
        // The pairs array follows as its own record, its entries inline (they are structs).
        w.Enqueue({&Pairs, job.codec, job.a, job.b, pairsId, nrbf_detail::CheckedLength(m.size())});
    }
    static void Pairs(NrbfWriter& w, const NrbfWriter::Job& job) {
        const auto& info = *static_cast<const nrbf_detail::DictionaryInfo*>(job.b);
        w.BeginBinaryArray(job.id, job.n, NrbfBinaryArrayType::Single, info.pairsWire);
        for (const auto& [k, v] : *static_cast<const M*>(job.a)) {
            w.BeginClass(w.NewId(), info.entry);
            NrbfTraits<K>::Write(w, *job.codec, k);
            NrbfTraits<V>::Write(w, *job.codec, v);
        }
    }
    static void Write(NrbfWriter& w, const NrbfCodec& c, const M& m) { nrbf_detail::RefOrNull(w, Enqueue(w, c, m)); }
    static void Read(NrbfReadContext& ctx, const NrbfDocument::Value& v, M& out) {
        out.clear();
        const auto& info = Info(ctx.codec());
        const auto* pairs = nrbf_detail::DictionaryPairs(ctx, v, info);
        if (!pairs) return;
        NrbfReadContext::Depth depth(ctx);
        for (const auto& e : pairs->values) {
            const auto kv = nrbf_detail::DictionaryEntry(ctx, e, info);
            if (kv[0].IsNull()) ctx.Fail("a dictionary key that is null");
            K key{};
            NrbfTraits<K>::Read(ctx, kv[0], key);
            V value{};
            NrbfTraits<V>::Read(ctx, kv[1], value);
            const std::size_t before = out.size();
            // Pairs come in the order the map kept them: an ordered map takes each at its end.
            if constexpr (requires { out.emplace_hint(out.end(), std::move(key), std::move(value)); })
                out.emplace_hint(out.end(), std::move(key), std::move(value));
            else
                out.emplace(std::move(key), std::move(value));
            if (out.size() == before) ctx.Fail("An item with the same key has already been added.");
        }
    }
};

}  // namespace engine
