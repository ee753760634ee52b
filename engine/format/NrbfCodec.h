#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeindex>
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
    const NrbfDocument::Object* Deref(const NrbfDocument::Value& v, NrbfDocument::Object::Kind kind, const std::string& what);
    const NrbfDocument::Object& Target(int32_t id) const { return doc_.Get(id); }
    const NrbfPrimitive& ExpectPrimitive(const NrbfDocument::Value& v, NrbfPrimitiveType type);
    void Spend(std::size_t units);
    [[noreturn]] void Fail(const std::string& what) const;

    struct Depth {
        explicit Depth(NrbfReadContext& c);
        ~Depth() { --ctx.depth_; }
        NrbfReadContext& ctx;
    };

    // A record already read under this id; fails for a record still being read (a cycle).
    std::shared_ptr<void> Memo(int32_t id, std::type_index type);
    void Remember(int32_t id, std::type_index type, std::shared_ptr<void> object);
    void Finished(int32_t id);

private:
    const NrbfDocument& doc_;
    const NrbfCodec& codec_;
    NrbfLimits limits_;
    int depth_ = 0;
    std::size_t budget_;
    struct Made {
        std::type_index type;
        std::shared_ptr<void> object;
        bool complete = false;
    };
    std::unordered_map<int32_t, Made> memo_;
};

// One registered record: its name in the stream and its members in order.
struct NrbfRecordLayout {
    struct Member {
        std::string name;
        std::function<NrbfType::Ptr(const NrbfCodec&)> typeOf;
        std::function<void(NrbfWriter&, const NrbfCodec&, const void*)> write;
        std::function<void(NrbfReadContext&, const NrbfDocument::Value&, void*)> read;
        // An enumeration: written as its 32-bit value, read from that or from .NET's own form.
        bool enumeration = false;
        NrbfType::Ptr type;  // filled when the codec is prepared
    };
    std::string name;
    std::vector<Member> members;
    std::function<std::shared_ptr<void>()> make;
    NrbfWriter::ClassShape shape;  // filled when the codec is prepared
};

// Writes and reads object graphs as MS-NRBF streams.
//
// The codec knows only what is registered with it: each record type registers its name and
// its members (name and C++ field). Lists, dictionaries and decimals are written the way .NET
// writes its List`1, Dictionary`2 and System.Decimal, so any NRBF decoder can read the files.
// Reading is a whitelist: a class whose name is not registered, or whose member list differs
// from the registered one, fails; so does every malformed stream (see NrbfDocument), with an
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
            if constexpr (kListable<F>) {
                if (as == NrbfAs::List) return Add<NrbfListOf<F>>(std::move(name), field);
            } else if (as == NrbfAs::List) {
                throw std::invalid_argument("Only vectors can be stored as lists: " + name);
            }
            return Add<F>(std::move(name), field);
        }

    private:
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
            m.read = [field](NrbfReadContext& ctx, const NrbfDocument::Value& v, void* obj) {
                NrbfTraits<Tr>::Read(ctx, v, static_cast<R*>(obj)->*field);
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
        const auto accept = AcceptFor(NrbfTraits<T>::Type(*this));
        const NrbfDocument doc = NrbfDocument::Parse(bytes, accept, limits);
        NrbfReadContext ctx(doc, *this, limits, bytes.size());
        T out{};
        NrbfTraits<T>::Read(ctx, NrbfDocument::Value{doc.rootId()}, out);
        return out;
    }

    const std::string& userLibrary() const { return userLibrary_; }
    // The layout registered for a C++ record type; throws std::invalid_argument when none is.
    const NrbfRecordLayout& LayoutOf(std::type_index type) const;

private:
    NrbfRecordLayout& RegisterLayout(std::type_index type, std::string name);
    void Changed();
    void Prepare() const;
    NrbfDocument::LayoutCheck AcceptFor(const NrbfType::Ptr& root) const;

    std::string userLibrary_;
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

// The elements of an array object, checked against the declared element type.
const NrbfDocument::Object* ArrayOf(NrbfReadContext& ctx, const NrbfDocument::Value& v, const NrbfType::Ptr& type);
void WriteArrayHeader(NrbfWriter& w, int32_t id, int32_t length, const NrbfType::Ptr& element);
int32_t CheckedLength(std::size_t n);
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
    static void Write(NrbfWriter& w, const NrbfCodec&, const F& v) { w.Raw(Box(v)); }
    static void Read(NrbfReadContext& ctx, const NrbfDocument::Value& v, F& out) {
        if constexpr (std::is_enum_v<F>) {
            const NrbfPrimitive& p = ctx.ExpectPrimitive(nrbf_detail::EnumerationValue(ctx, v), kType);
            out = static_cast<F>(static_cast<int32_t>(std::get<int64_t>(p.value)));
        } else {
            const NrbfPrimitive& p = ctx.ExpectPrimitive(v, kType);
            if constexpr (std::is_same_v<F, bool> || std::is_same_v<F, float> || std::is_same_v<F, double> ||
                          std::is_same_v<F, Decimal>)
                out = std::get<F>(p.value);
            else if constexpr (std::is_signed_v<F>) out = static_cast<F>(std::get<int64_t>(p.value));
            else out = static_cast<F>(std::get<uint64_t>(p.value));
        }
    }
};

template <>
struct NrbfTraits<std::string> {
    static NrbfType::Ptr Type(const NrbfCodec&) { return NrbfType::String(); }
    static void Write(NrbfWriter& w, const NrbfCodec&, const std::string& v) { w.String(v); }
    static void Read(NrbfReadContext& ctx, const NrbfDocument::Value& v, std::string& out) {
        const auto* o = ctx.Deref(v, NrbfDocument::Object::Kind::String, "a string");
        out = o ? o->text : std::string();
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
    static NrbfType::Ptr Type(const NrbfCodec& c) { return NrbfType::Record(c.LayoutOf(typeid(R)).name); }
    static int32_t Enqueue(NrbfWriter& w, const NrbfCodec& c, const std::shared_ptr<R>& v) {
        if (!v) return 0;
        bool isNew = false;
        const int32_t id = w.IdFor(v.get(), isNew);
        if (isNew) {
            const NrbfRecordLayout* layout = &c.LayoutOf(typeid(R));
            const R* obj = v.get();
            w.Enqueue([&w, &c, layout, obj, id] {
                w.BeginClass(id, layout->shape);
                for (const auto& m : layout->members) m.write(w, c, obj);
            });
        }
        return id;
    }
    static void Write(NrbfWriter& w, const NrbfCodec& c, const std::shared_ptr<R>& v) {
        nrbf_detail::RefOrNull(w, Enqueue(w, c, v));
    }
    static void Read(NrbfReadContext& ctx, const NrbfDocument::Value& v, std::shared_ptr<R>& out) {
        out.reset();
        if (v.IsNull()) return;
        const NrbfRecordLayout& layout = ctx.codec().LayoutOf(typeid(R));
        const auto* ref = v.Ref();
        if (!ref) ctx.Fail("a primitive where a " + layout.name + " was expected");
        if (auto known = ctx.Memo(*ref, typeid(R))) {
            out = std::static_pointer_cast<R>(known);
            return;
        }
        const auto* o = ctx.Deref(v, NrbfDocument::Object::Kind::Class, layout.name);
        if (o->meta->name != layout.name) ctx.Fail("a " + o->meta->name + " where a " + layout.name + " was expected");
        NrbfReadContext::Depth depth(ctx);
        auto made = std::static_pointer_cast<R>(layout.make());
        ctx.Remember(*ref, typeid(R), made);  // before the members: a cycle finds it
        ctx.Spend(layout.members.size());
        for (std::size_t i = 0; i < layout.members.size(); ++i) layout.members[i].read(ctx, o->values[i], made.get());
        ctx.Finished(*ref);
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
    static int32_t Enqueue(NrbfWriter& w, const NrbfCodec& c, const V& v) {
        const int32_t id = w.NewId();
        const int32_t length = nrbf_detail::CheckedLength(v.size());
        w.Enqueue([&w, &c, &v, id, length] {
            nrbf_detail::WriteArrayHeader(w, id, length, NrbfTraits<E>::Type(c));
            for (const auto& e : v) NrbfTraits<E>::Write(w, c, e);
        });
        return id;
    }
    static void Write(NrbfWriter& w, const NrbfCodec& c, const V& v) { nrbf_detail::RefOrNull(w, Enqueue(w, c, v)); }
    static void Read(NrbfReadContext& ctx, const NrbfDocument::Value& v, V& out) {
        ReadFirst(ctx, v, out, std::nullopt);
    }
    // The first `count` elements (all when absent); the count must not exceed the length.
    static void ReadFirst(NrbfReadContext& ctx, const NrbfDocument::Value& v, V& out, std::optional<int32_t> count) {
        out.clear();
        const auto* o = nrbf_detail::ArrayOf(ctx, v, NrbfTraits<E>::Type(ctx.codec()));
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
    static int32_t Enqueue(NrbfWriter& w, const NrbfCodec& c, const V& v) {
        const int32_t id = w.NewId();
        w.Enqueue([&w, &c, &v, id] {
            const auto type = Type(c);
            w.BeginClass(id, {type->Name(c.userLibrary()),
                              true,
                              {"_items", "_size", "_version"},
                              {NrbfType::Array(type->element)->WireType(c.userLibrary()),
                               NrbfType::Wire(NrbfBinaryType::Primitive, NrbfPrimitiveType::Int32),
                               NrbfType::Wire(NrbfBinaryType::Primitive, NrbfPrimitiveType::Int32)}});
            NrbfTraits<V>::Write(w, c, v);
            const int32_t size = nrbf_detail::CheckedLength(v.size());
            w.Raw({NrbfPrimitiveType::Int32, static_cast<int64_t>(size)});
            w.Raw({NrbfPrimitiveType::Int32, static_cast<int64_t>(size)});
        });
        return id;
    }
    static void Write(NrbfWriter& w, const NrbfCodec& c, const V& v) { nrbf_detail::RefOrNull(w, Enqueue(w, c, v)); }
    static void Read(NrbfReadContext& ctx, const NrbfDocument::Value& v, V& out) {
        out.clear();
        const std::string name = Type(ctx.codec())->Name(ctx.codec().userLibrary());
        const auto* o = ctx.Deref(v, NrbfDocument::Object::Kind::Class, name);
        if (!o) return;
        if (o->meta->name != name) ctx.Fail("a " + o->meta->name + " where a " + name + " was expected");
        const auto& size = ctx.ExpectPrimitive(o->values[1], NrbfPrimitiveType::Int32);
        const int64_t n = std::get<int64_t>(size.value);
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
// The pairs of a dictionary object, checked; each entry is (key value, value value).
std::vector<std::pair<NrbfDocument::Value, NrbfDocument::Value>> DictionaryEntries(NrbfReadContext& ctx,
                                                                                   const NrbfDocument::Value& v,
                                                                                   const NrbfType::Ptr& type);
void BeginDictionary(NrbfWriter& w, const NrbfCodec& c, int32_t id, const NrbfType::Ptr& type, std::size_t count,
                     int32_t& pairsId);
}  // namespace nrbf_detail

template <class M>
struct NrbfTraits<M, std::enable_if_t<nrbf_detail::IsMap<M>::value>> {
    using K = typename M::key_type;
    using V = typename M::mapped_type;
    static NrbfType::Ptr Type(const NrbfCodec& c) {
        return NrbfType::Dictionary(NrbfTraits<K>::Type(c), NrbfTraits<V>::Type(c));
    }
    static int32_t Enqueue(NrbfWriter& w, const NrbfCodec& c, const M& m) {
        const int32_t id = w.NewId();
        w.Enqueue([&w, &c, &m, id] {
            const auto type = Type(c);
            int32_t pairsId = 0;
            nrbf_detail::BeginDictionary(w, c, id, type, m.size(), pairsId);
            // The pairs array follows as its own record, its entries inline (they are structs).
            w.Enqueue([&w, &c, &m, type, pairsId] {
                const std::string entryName = type->EntryName(c.userLibrary());
                w.BeginBinaryArray(pairsId, nrbf_detail::CheckedLength(m.size()), NrbfBinaryArrayType::Single,
                                   NrbfType::Wire(NrbfBinaryType::SystemClass, NrbfPrimitiveType::None, entryName));
                const NrbfWriter::ClassShape shape{
                    entryName, true, {"key", "value"},
                    {type->key->WireType(c.userLibrary()), type->element->WireType(c.userLibrary())}};
                for (const auto& [k, v] : m) {
                    w.BeginClass(w.NewId(), shape);
                    NrbfTraits<K>::Write(w, c, k);
                    NrbfTraits<V>::Write(w, c, v);
                }
            });
        });
        return id;
    }
    static void Write(NrbfWriter& w, const NrbfCodec& c, const M& m) { nrbf_detail::RefOrNull(w, Enqueue(w, c, m)); }
    static void Read(NrbfReadContext& ctx, const NrbfDocument::Value& v, M& out) {
        out.clear();
        const auto entries = nrbf_detail::DictionaryEntries(ctx, v, Type(ctx.codec()));
        NrbfReadContext::Depth depth(ctx);
        for (const auto& [kv, vv] : entries) {
            if (kv.IsNull()) ctx.Fail("a dictionary key that is null");
            K key{};
            NrbfTraits<K>::Read(ctx, kv, key);
            V value{};
            NrbfTraits<V>::Read(ctx, vv, value);
            if (!out.emplace(std::move(key), std::move(value)).second) ctx.Fail("An item with the same key has already been added.");
        }
    }
};

}  // namespace engine
