#include "engine/format/NrbfCodec.h"

#include <algorithm>
#include <atomic>
#include <set>
#include <stdexcept>

namespace engine {

// ---- read context ------------------------------------------------------------------------

NrbfReadContext::NrbfReadContext(const NrbfDocument& doc, const NrbfCodec& codec, const NrbfLimits& limits,
                                 std::size_t inputSize)
    // Every element, member and string byte made costs from this budget, so references that fan
    // out to the same containers cannot make a small stream expand without bound.
    : doc_(doc),
      codec_(codec),
      limits_(limits),
      budget_(16 * inputSize + 65536),
      memo_(doc.objectCount()),
      matched_(doc.classCount(), nullptr) {}

void NrbfReadContext::Fail(const std::string& what) const { throw NrbfException("Invalid binary stream: " + what); }

void NrbfReadContext::FailExpected(NrbfPrimitiveType type) const {
    Fail(std::string("expected a value of type ") + NrbfPrimitiveName(type));
}

const NrbfDocument::Object* NrbfReadContext::Deref(const NrbfDocument::Value& v, NrbfDocument::Object::Kind kind,
                                                   std::string_view what) {
    if (v.IsNull()) return nullptr;
    const int32_t* id = v.Ref();
    if (!id) Fail("a primitive where " + std::string(what) + " was expected");
    const NrbfDocument::Object& o = doc_.Get(*id);
    if (o.kind != kind) Fail("object " + std::to_string(*id) + " is not " + std::string(what));
    return &o;
}

std::shared_ptr<void> NrbfReadContext::Memo(std::size_t index, int32_t id, const std::type_info& type) {
    const Made& made = memo_[index];
    if (!made.type) return nullptr;
    if (*made.type != type) Fail("object " + std::to_string(id) + " is read as two different types");
    if (!made.complete) Fail("object " + std::to_string(id) + " refers back to itself");
    return made.object;
}

void NrbfReadContext::Remember(std::size_t index, const std::type_info& type, std::shared_ptr<void> object) {
    memo_[index] = Made{&type, std::move(object), false};
}

// ---- codec -------------------------------------------------------------------------------

namespace {
std::uint64_t NewGeneration() {
    static std::atomic<std::uint64_t> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}
}  // namespace

NrbfCodec::NrbfCodec(std::string userLibrary) : userLibrary_(std::move(userLibrary)), generation_(NewGeneration()) {}

NrbfRecordLayout& NrbfCodec::RegisterLayout(std::type_index type, std::string name) {
    if (byName_.count(name)) throw std::invalid_argument("Record name registered twice: " + name);
    if (layouts_.count(type)) throw std::invalid_argument("Record type registered twice: " + name);
    auto layout = std::make_unique<NrbfRecordLayout>();
    layout->name = std::move(name);
    NrbfRecordLayout& ref = *layout;
    byName_.emplace(ref.name, &ref);
    layouts_.emplace(type, std::move(layout));
    Changed();
    return ref;
}

void NrbfCodec::Changed() {
    std::lock_guard lock(prepareMutex_);
    prepared_ = false;
    generation_.store(NewGeneration(), std::memory_order_release);
}

const NrbfRecordLayout& NrbfCodec::LayoutOf(std::type_index type) const {
    const auto it = layouts_.find(type);
    if (it == layouts_.end()) throw std::invalid_argument(std::string("Record type not registered: ") + type.name());
    return *it->second;
}

void NrbfCodec::Prepare() const {
    std::lock_guard lock(prepareMutex_);
    if (prepared_) return;
    for (const auto& [type, layout] : layouts_) {
        NrbfWriter::ClassShape shape{layout->name, false, {}, {}};
        for (auto& m : layout->members) {
            m.type = m.typeOf(*this);
            shape.memberNames.push_back(m.name);
            shape.memberTypes.push_back(m.type->WireType(userLibrary_));
        }
        layout->shape = std::move(shape);
    }
    prepared_ = true;
}

namespace {

bool Int32Wire(const NrbfType::Wire& w) {
    return w.binaryType == NrbfBinaryType::Primitive && w.primitive == NrbfPrimitiveType::Int32;
}

bool IsComparerName(const std::string& name) {
    return name.rfind("System.Collections.Generic.", 0) == 0 && name.find("EqualityComparer") != std::string::npos;
}

// The record .NET writes for an enumeration value: its one member "value__" (the enumerations
// here are all 32-bit).
bool IsEnumerationRecord(const std::vector<std::string>& names, const std::vector<NrbfType::Wire>& types) {
    return names.size() == 1 && names[0] == "value__" && types.size() == 1 && Int32Wire(types[0]);
}

bool IsClassWire(const NrbfType::Wire& w) {
    return (w.binaryType == NrbfBinaryType::Class || w.binaryType == NrbfBinaryType::SystemClass) && !w.className.empty();
}

// An enumeration's record class as a member declared it: its name, and whether it is a system one.
using EnumerationClass = std::pair<std::string, bool>;

}  // namespace

struct NrbfCodec::ExpectedClass {
    std::vector<std::string> names;
    std::vector<NrbfType::Wire> types;
    bool system = false;
    bool dictionary = false;
    std::vector<bool> enumerations;  // records: which members are enumerations
    std::size_t required = 0;        // records: the members every stream holds (the rest are optional)
};

NrbfCodec::ExpectedClasses NrbfCodec::ExpectedFor(const NrbfType::Ptr& root) const {
    auto expected = std::make_shared<std::unordered_map<std::string, ExpectedClass>>();
    std::set<std::string> visited;
    const NrbfType::Wire int32(NrbfBinaryType::Primitive, NrbfPrimitiveType::Int32);
    std::function<void(const NrbfType::Ptr&)> walk = [&](const NrbfType::Ptr& t) {
        switch (t->kind) {
            case NrbfType::Kind::Record: {
                if (!visited.insert(t->recordName).second) return;
                const NrbfRecordLayout& layout = *byName_.at(t->recordName);
                ExpectedClass e{layout.shape.memberNames, layout.shape.memberTypes, false, false, {}, 0};
                for (const auto& m : layout.members) {
                    e.enumerations.push_back(m.enumeration);
                    if (!m.optional) ++e.required;
                }
                expected->insert_or_assign(layout.name, std::move(e));
                for (const auto& m : layout.members) walk(m.type);
                break;
            }
            case NrbfType::Kind::Array: walk(t->element); break;
            case NrbfType::Kind::List:
                expected->insert_or_assign(
                    t->Name(userLibrary_),
                    ExpectedClass{{"_items", "_size", "_version"},
                                  {NrbfType::Array(t->element)->WireType(userLibrary_), int32, int32},
                                  true,
                                  false,
                                  {},
                                  3});
                walk(t->element);
                break;
            case NrbfType::Kind::Dictionary: {
                const std::string entry = t->EntryName(userLibrary_);
                expected->insert_or_assign(
                    t->Name(userLibrary_),
                    ExpectedClass{{"Version", "Comparer", "HashSize", "KeyValuePairs"},
                                  {int32,
                                   {},
                                   int32,
                                   NrbfType::Wire(NrbfBinaryType::SystemClass, NrbfPrimitiveType::None, entry + "[]")},
                                  true,
                                  true,
                                  {},
                                  4});
                expected->insert_or_assign(
                    entry, ExpectedClass{{"key", "value"},
                                         {t->key->WireType(userLibrary_), t->element->WireType(userLibrary_)},
                                         true,
                                         false,
                                         {},
                                         2});
                walk(t->key);
                walk(t->element);
                break;
            }
            case NrbfType::Kind::Object:
                // An any-object slot may hold a list of strings.
                walk(NrbfType::List(NrbfType::String()));
                break;
            default: break;
        }
    };
    walk(root);
    return expected;
}

NrbfDocument::LayoutCheck NrbfCodec::AcceptFor(const ExpectedClasses& expected) const {
    // Enumeration classes that accepted records of this stream declared for their enumeration
    // members; only those may appear as enumeration records.
    auto enumerationClasses = std::make_shared<std::set<EnumerationClass>>();
    return [expected, enumerationClasses](const NrbfDocument::ClassMeta& meta) {
        if (meta.system && meta.memberNames.empty() && IsComparerName(meta.name)) return true;
        const auto it = expected->find(meta.name);
        if (it == expected->end()) {
            return IsEnumerationRecord(meta.memberNames, meta.memberTypes) &&
                   enumerationClasses->count({meta.name, meta.system}) != 0;
        }
        const ExpectedClass& e = it->second;
        if (meta.system != e.system) return false;
        if (!e.dictionary) {
            // Every member in order; a class written before the optional members were added
            // ends early. Lists and dictionaries have no optional members: they need them all.
            const std::size_t n = meta.memberNames.size();
            const std::size_t required = e.required;
            if (n < required || n > e.names.size() || meta.memberTypes.size() != n ||
                !std::equal(meta.memberNames.begin(), meta.memberNames.end(), e.names.begin()))
                return false;
            // An enumeration member comes as its 32-bit value (as we write it) or typed as its
            // own class (as .NET writes it).
            std::vector<EnumerationClass> declared;
            for (std::size_t i = 0; i < n; ++i) {
                const NrbfType::Wire& t = meta.memberTypes[i];
                if (t == e.types[i]) continue;
                if (e.enumerations.empty() || !e.enumerations[i] || !IsClassWire(t)) return false;
                declared.emplace_back(t.className, t.binaryType == NrbfBinaryType::SystemClass);
            }
            enumerationClasses->insert(declared.begin(), declared.end());
            return true;
        }
        // A dictionary: an empty one may come without its pairs; its comparer is declared by
        // whatever class the writer used.
        const std::size_t n = meta.memberNames.size();
        if (n != 3 && n != 4) return false;
        for (std::size_t i = 0; i < n; ++i) {
            if (meta.memberNames[i] != e.names[i]) return false;
        }
        if (!Int32Wire(meta.memberTypes[0]) || !Int32Wire(meta.memberTypes[2])) return false;
        const auto& comparer = meta.memberTypes[1];
        if (!(comparer.binaryType == NrbfBinaryType::Object ||
              (comparer.binaryType == NrbfBinaryType::SystemClass && IsComparerName(comparer.className)))) {
            return false;
        }
        return n == 3 || meta.memberTypes[3] == e.types[3];
    };
}

// ---- helpers of the typed layer ---------------------------------------------------------

namespace nrbf_detail {

int32_t CheckedLength(std::size_t n) {
    if (n > static_cast<std::size_t>(INT32_MAX)) throw std::length_error("A collection too long for the format");
    return static_cast<int32_t>(n);
}

namespace {
NrbfType::Wire ElementWire(const NrbfType::Ptr& element, const std::string& lib) {
    switch (element->kind) {
        case NrbfType::Kind::Primitive: return {NrbfBinaryType::Primitive, element->primitive};
        case NrbfType::Kind::String: return {NrbfBinaryType::String};
        case NrbfType::Kind::Object: return {NrbfBinaryType::Object};
        default: return element->WireType(lib);
    }
}
}  // namespace

ArrayInfo MakeArrayInfo(const NrbfCodec& c, NrbfType::Ptr element) {
    const std::string& lib = c.userLibrary();
    ArrayInfo info;
    info.elementWire = ElementWire(element, lib);
    info.headerWire = element->WireType(lib);
    info.shape = element->kind == NrbfType::Kind::Array ? NrbfBinaryArrayType::Jagged : NrbfBinaryArrayType::Single;
    info.what = "an array of " + element->Name(lib);
    info.element = std::move(element);
    return info;
}

void WriteArrayHeader(NrbfWriter& w, int32_t id, int32_t length, const ArrayInfo& info) {
    switch (info.element->kind) {
        case NrbfType::Kind::Primitive:
            w.BeginPrimitiveArray(id, length, info.element->primitive);
            break;
        case NrbfType::Kind::String: w.BeginStringArray(id, length); break;
        case NrbfType::Kind::Object: w.BeginObjectArray(id, length); break;
        default:
            w.BeginBinaryArray(id, length, info.shape, info.headerWire);
            break;
    }
}

const NrbfDocument::Value& EnumerationValue(NrbfReadContext& ctx, const NrbfDocument::Value& v) {
    if (!v.Ref()) return v;
    const auto* o = ctx.Deref(v, NrbfDocument::Object::Kind::Class, "an enumeration");
    if (!IsEnumerationRecord(o->meta->memberNames, o->meta->memberTypes)) {
        ctx.Fail("a " + o->meta->name + " where an enumeration was expected");
    }
    return o->values[0];
}

const NrbfDocument::Object* ArrayOf(NrbfReadContext& ctx, const NrbfDocument::Value& v, const ArrayInfo& info) {
    const auto* o = ctx.Deref(v, NrbfDocument::Object::Kind::Array, info.what);
    if (o && !(*o->elementType == info.elementWire))
        ctx.Fail("an array of another type where " + info.what + " was expected");
    return o;
}

ListInfo MakeListInfo(const NrbfCodec& c, const NrbfType::Ptr& list) {
    const std::string& lib = c.userLibrary();
    ListInfo info;
    info.name = list->Name(lib);
    info.shape = {info.name,
                  true,
                  {"_items", "_size", "_version"},
                  {NrbfType::Array(list->element)->WireType(lib),
                   NrbfType::Wire(NrbfBinaryType::Primitive, NrbfPrimitiveType::Int32),
                   NrbfType::Wire(NrbfBinaryType::Primitive, NrbfPrimitiveType::Int32)}};
    return info;
}

DictionaryInfo MakeDictionaryInfo(const NrbfCodec& c, const NrbfType::Ptr& type) {
    const std::string& lib = c.userLibrary();
    DictionaryInfo info;
    info.name = type->Name(lib);
    info.entryName = type->EntryName(lib);
    const std::string comparer =
        "System.Collections.Generic.GenericEqualityComparer`1[[" + type->key->QualifiedName(lib) + "]]";
    const NrbfType::Wire int32(NrbfBinaryType::Primitive, NrbfPrimitiveType::Int32);
    info.shape = {info.name,
                  true,
                  {"Version", "Comparer", "HashSize", "KeyValuePairs"},
                  {int32, NrbfType::Wire(NrbfBinaryType::SystemClass, NrbfPrimitiveType::None, comparer), int32,
                   NrbfType::Wire(NrbfBinaryType::SystemClass, NrbfPrimitiveType::None, info.entryName + "[]")}};
    info.comparer = {comparer, true, {}, {}};
    info.entry = {info.entryName, true, {"key", "value"}, {type->key->WireType(lib), type->element->WireType(lib)}};
    info.pairsWire = NrbfType::Wire(NrbfBinaryType::SystemClass, NrbfPrimitiveType::None, info.entryName);
    return info;
}

int32_t HashSizeFor(std::size_t count) {
    auto isPrime = [](std::size_t n) {
        for (std::size_t d = 2; d * d <= n; ++d) {
            if (n % d == 0) return false;
        }
        return true;
    };
    std::size_t n = std::max<std::size_t>(count, 3);
    while (!isPrime(n)) ++n;
    return CheckedLength(n);
}

namespace {
void ComparerBody(NrbfWriter& w, const NrbfWriter::Job& job) {
    w.BeginClass(job.id, static_cast<const DictionaryInfo*>(job.a)->comparer);
}
}  // namespace

int32_t BeginDictionary(NrbfWriter& w, const NrbfCodec& c, int32_t id, const DictionaryInfo& info, std::size_t count) {
    w.BeginClass(id, info.shape);
    w.RawFixed(CheckedLength(count));  // Version
    const int32_t comparerId = w.NewId();
    w.Reference(comparerId);
    w.Enqueue({&ComparerBody, &c, &info, nullptr, comparerId, 0});
    w.RawFixed(HashSizeFor(count));
    const int32_t pairsId = w.NewId();
    w.Reference(pairsId);
    return pairsId;
}

const NrbfDocument::Object* DictionaryPairs(NrbfReadContext& ctx, const NrbfDocument::Value& v,
                                            const DictionaryInfo& info) {
    const auto* o = ctx.Deref(v, NrbfDocument::Object::Kind::Class, info.name);
    if (!o) return nullptr;
    if (!ctx.IsClass(*o->meta, info.name)) ctx.Fail("a " + o->meta->name + " where a " + info.name + " was expected");
    if (o->values.size() < 4) return nullptr;
    const auto* pairs = ctx.Deref(o->values[3], NrbfDocument::Object::Kind::Array, "the pairs of a dictionary");
    if (!pairs) return nullptr;
    if (!(*pairs->elementType == info.pairsWire)) ctx.Fail("dictionary pairs of another type");
    ctx.Spend(pairs->values.size());
    return pairs;
}

std::span<const NrbfDocument::Value> DictionaryEntry(NrbfReadContext& ctx, const NrbfDocument::Value& e,
                                                     const DictionaryInfo& info) {
    const auto* kv = ctx.Deref(e, NrbfDocument::Object::Kind::Class, "a dictionary entry");
    if (!kv || !ctx.IsClass(*kv->meta, info.entryName)) ctx.Fail("a dictionary entry that is null or of another type");
    return kv->values;
}

}  // namespace nrbf_detail

// ---- boxed values -------------------------------------------------------------------------

void NrbfTraits<NrbfBox>::Write(NrbfWriter& w, const NrbfCodec& c, const NrbfBox& box) {
    std::visit(
        [&](const auto& v) {
            using V = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<V, std::monostate>) w.Null();
            else if constexpr (std::is_same_v<V, std::string>) w.String(v);
            else if constexpr (std::is_same_v<V, NrbfBox::StringList>) NrbfTraits<NrbfListOf<NrbfBox::StringList>>::Write(w, c, v);
            else w.Boxed(NrbfTraits<V>::Box(v));
        },
        box.value);
}

void NrbfTraits<NrbfBox>::Read(NrbfReadContext& ctx, const NrbfDocument::Value& v, NrbfBox& out) {
    out = NrbfBox();
    if (v.IsNull()) return;
    if (v.IsPrimitive()) {
        const NrbfPrimitive p = ctx.PrimitiveOf(v);
        switch (p.type) {
            case NrbfPrimitiveType::Boolean:
                out.value = std::get<bool>(p.value);
                return;
            case NrbfPrimitiveType::Int32:
                out.value = static_cast<int32_t>(std::get<int64_t>(p.value));
                return;
            case NrbfPrimitiveType::Int64:
                out.value = std::get<int64_t>(p.value);
                return;
            case NrbfPrimitiveType::Single:
                out.value = std::get<float>(p.value);
                return;
            case NrbfPrimitiveType::Double:
                out.value = std::get<double>(p.value);
                return;
            case NrbfPrimitiveType::Decimal:
                out.value = std::get<Decimal>(p.value);
                return;
            default:
                ctx.Fail(std::string("a boxed ") + NrbfPrimitiveName(p.type) + " is not supported");
        }
    }
    const NrbfDocument::Object& o = ctx.Target(*v.Ref());
    if (o.kind == NrbfDocument::Object::Kind::String) {
        std::string text;
        NrbfTraits<std::string>::Read(ctx, v, text);
        out.value = std::move(text);
        return;
    }
    const std::string listName = NrbfTraits<NrbfListOf<NrbfBox::StringList>>::Type(ctx.codec())->Name(ctx.codec().userLibrary());
    if (o.kind == NrbfDocument::Object::Kind::Class && o.meta->name == listName) {
        NrbfBox::StringList list;
        NrbfTraits<NrbfListOf<NrbfBox::StringList>>::Read(ctx, v, list);
        out.value = std::move(list);
        return;
    }
    ctx.Fail("an object in an any-object slot that is neither a string nor a list of strings");
}

}  // namespace engine
