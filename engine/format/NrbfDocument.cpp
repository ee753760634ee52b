/*
 * Turns a .NET binary serialization stream into a document of objects, each found by its id, in a
 * single forward pass. Parse creates an empty document, and NrbfParser fills it record by record,
 * recursing when a member or array element holds a whole object in place. A slot that holds an
 * object keeps only that object's id, so nested and referenced objects look alike afterwards.
 * Libraries and class layouts must be defined before they are used, while object references may
 * point forward and are checked once the end record is read. Bad input throws NrbfException, and
 * the half-filled document is dropped with it.
 */
#include "engine/format/NrbfDocument.h"

#include <algorithm>
#include <cstring>
#include <deque>
#include <type_traits>
#include <unordered_set>

namespace engine {

namespace {

// The fewest bytes one value of the type can take in the stream, used to refuse impossible array
// lengths before memory is reserved. Types of varying width, such as Char and Decimal, count as 1.
std::size_t MinSize(NrbfPrimitiveType t) {
    switch (t) {
        case NrbfPrimitiveType::Int16:
        case NrbfPrimitiveType::UInt16: return 2;
        case NrbfPrimitiveType::Int32:
        case NrbfPrimitiveType::UInt32:
        case NrbfPrimitiveType::Single: return 4;
        case NrbfPrimitiveType::Int64:
        case NrbfPrimitiveType::UInt64:
        case NrbfPrimitiveType::Double:
        case NrbfPrimitiveType::TimeSpan:
        case NrbfPrimitiveType::DateTime: return 8;
        default: return 1;
    }
}

// Guards the cast in PrimitiveType(), so a byte outside this set never becomes an enum value.
bool KnownPrimitive(uint8_t t) { return t >= 1 && t <= 16 && t != 4; }

}  // namespace

// AllocateValues hands out memory in which no Value has been constructed, so a Value that gained a
// constructor or destructor with real work would break it.
static_assert(std::is_trivially_copyable_v<NrbfDocument::Value> && std::is_trivially_destructible_v<NrbfDocument::Value>,
              "values live in raw blocks");
static_assert(std::is_trivially_destructible_v<NrbfDocument::Object>, "objects are dropped without a pass over them");

// The one pass over the bytes.
class NrbfParser {
public:
    NrbfParser(std::span<const uint8_t> bytes, const NrbfDocument::LayoutCheck& accept, const NrbfLimits& limits,
               NrbfDocument& doc)
        : bytes_(bytes), accept_(accept), limits_(limits), doc_(doc), metadata_(bytes.size()) {
        doc_.index_ = NrbfIdTable<std::uint32_t>(bytes.size());
        // Room for what a save of the usual size holds (an object or a decimal takes a few dozen
        // bytes of the stream), up to a bound: a larger stream grows the lists as it goes.
        doc_.objects_.reserve(std::min<std::size_t>(bytes.size() / 16, 1u << 16));
        // A stream of 1 MiB gives 43690 here, which is cut to 32768.
        doc_.decimals_.reserve(std::min<std::size_t>(bytes.size() / 24, 1u << 15));
    }

    // Reads the header, then top-level records up to the end record, and last makes the checks
    // that need the whole stream.
    void Run() {
        if (U8() != static_cast<uint8_t>(NrbfRecordType::SerializedStreamHeader)) Fail("the stream does not start with a header");
        doc_.rootId_ = I32();
        I32();  // header id: not used
        // The two reads happen in the order written, so major comes from the first four bytes and
        // minor from the next four.
        const int32_t major = I32(), minor = I32();
        if (major != 1 || minor != 0) Fail("unsupported format version " + std::to_string(major) + "." + std::to_string(minor));
        if (doc_.rootId_ == 0) Fail("the root id is 0");
        for (;;) {
            const uint8_t type = U8();
            if (type == static_cast<uint8_t>(NrbfRecordType::MessageEnd)) break;
            if (type == static_cast<uint8_t>(NrbfRecordType::BinaryLibrary)) {
                Library();
                continue;
            }
            if (!IsObjectRecord(type)) Fail("record " + KindName(type) + " cannot stand at the top level");
            // The returned id is not needed here, because the object has already registered itself
            // in the document.
            ObjectRecord(type);
        }
        // The end record must be the last byte.
        if (pos_ != bytes_.size()) Fail("data after the end record");
        if (!doc_.Has(doc_.rootId_)) Fail("the root object " + std::to_string(doc_.rootId_) + " is missing");
        // Done only now because a reference may name an object that comes later in the stream, and
        // cycles are legal.
        for (const int32_t id : references_) {
            if (!doc_.Has(id)) Fail("a reference to the missing object " + std::to_string(id));
        }
    }

private:
    // The reported position is where reading stopped, which is usually just past the offending
    // bytes. When the stream ends early, it is the start of the read that did not fit.
    [[noreturn]] void Fail(const std::string& what) const {
        throw NrbfException("Invalid binary stream at byte " + std::to_string(pos_) + ": " + what);
    }

    static std::string KindName(uint8_t t) {
        static const char* names[] = {"header", "ClassWithId", "SystemClassWithMembers", "ClassWithMembers",
                                      "SystemClassWithMembersAndTypes", "ClassWithMembersAndTypes",
                                      "BinaryObjectString", "BinaryArray", "MemberPrimitiveTyped",
                                      "MemberReference", "ObjectNull", "MessageEnd", "BinaryLibrary",
                                      "ObjectNullMultiple256", "ObjectNullMultiple", "ArraySinglePrimitive",
                                      "ArraySingleObject", "ArraySingleString"};
        // The table is indexed by the kind byte and covers kinds 0 to 17, so its order must follow
        // the format's numbering.
        if (t < std::size(names)) return names[t];
        return "unknown (kind " + std::to_string(t) + ")";
    }

    // The kinds that carry an object id and register an object. This list must match the cases in
    // ObjectRecord; the class kinds without member types are in neither and are refused.
    static bool IsObjectRecord(uint8_t t) {
        switch (static_cast<NrbfRecordType>(t)) {
            case NrbfRecordType::ClassWithId:
            case NrbfRecordType::SystemClassWithMembersAndTypes:
            case NrbfRecordType::ClassWithMembersAndTypes:
            case NrbfRecordType::BinaryObjectString:
            case NrbfRecordType::BinaryArray:
            case NrbfRecordType::ArraySinglePrimitive:
            case NrbfRecordType::ArraySingleObject:
            case NrbfRecordType::ArraySingleString: return true;
            default: return false;
        }
    }

    std::size_t Left() const { return bytes_.size() - pos_; }
    // Compares with what is left rather than adding n to pos_, so a huge n cannot overflow. pos_
    // never passes the end, so Left() cannot wrap either.
    void Need(std::size_t n) const {
        if (Left() < n) Fail("the stream ends early");
    }
    uint8_t U8() {
        Need(1);
        return bytes_[pos_++];
    }
    template <class T>
    T Fixed() {
        // memcpy is used because pos_ may not be aligned for T. The bytes are taken in the host's
        // order.
        Need(sizeof(T));
        T v;
        std::memcpy(&v, bytes_.data() + pos_, sizeof(T));
        pos_ += sizeof(T);
        return v;
    }
    int32_t I32() { return Fixed<int32_t>(); }
    // Reads a signed count and refuses negatives, so that callers can cast it to size_t without
    // getting a huge number.
    int32_t Count(const char* what) {
        const int32_t n = I32();
        if (n < 0) Fail(std::string("negative ") + what);
        return n;
    }

    // A length-prefixed string, as a view of the bytes.
    std::string_view Text() {
        // The length comes in groups of seven bits, lowest first, with the top bit set while more
        // follow: bytes AC 02 give 0x2C + (2 << 7) = 300.
        uint32_t length = 0;
        for (int i = 0;; ++i) {
            const uint8_t b = U8();
            // The fifth byte may hold only three bits, which keeps the length within 31 bits. The
            // mask also covers the continuation bit, so the loop cannot reach a sixth byte.
            if (i == 4 && (b & 0xF8) != 0) Fail("bad string length");
            length |= static_cast<uint32_t>(b & 0x7F) << (7 * i);
            if (!(b & 0x80)) break;
        }
        if (length > limits_.maxStringBytes) Fail("a string longer than the limit");
        // Checked before the view is made, so the view never reaches beyond the input. The view is
        // good only as long as those bytes are.
        Need(length);
        const std::string_view s(reinterpret_cast<const char*>(bytes_.data() + pos_), length);
        pos_ += length;
        return s;
    }

    // Reads one character whose first byte tells how many follow. For E2 82 AC the lead byte gives
    // 2 and two more bytes; the value grows to 0x82 and then to 0x20AC.
    uint32_t Utf8Char() {
        const uint8_t b0 = U8();
        int extra = 0;
        uint32_t cp = 0;
        if (b0 < 0x80) return b0;
        if ((b0 & 0xE0) == 0xC0) extra = 1, cp = b0 & 0x1F;
        else if ((b0 & 0xF0) == 0xE0) extra = 2, cp = b0 & 0x0F;
        else if ((b0 & 0xF8) == 0xF0) extra = 3, cp = b0 & 0x07;
        else Fail("bad character");
        for (int i = 0; i < extra; ++i) {
            const uint8_t b = U8();
            if ((b & 0xC0) != 0x80) Fail("bad character");
            cp = (cp << 6) | (b & 0x3F);
        }
        return cp;
    }

    // Inlined: most members are primitives.
    [[gnu::always_inline]] NrbfDocument::Value Primitive(NrbfPrimitiveType t) {
        // Which field of bits_ is written depends on the type, and PrimitiveOf must read the same
        // field back. A change to a case here needs the matching change there.
        NrbfDocument::Value v;
        v.kind_ = NrbfDocument::Value::Kind::Primitive;
        v.type_ = t;
        auto& bits = v.bits_;
        switch (t) {
            case NrbfPrimitiveType::Boolean: {
                const uint8_t b = U8();
                if (b > 1) Fail("a boolean that is neither 0 nor 1");
                bits.b = b == 1;
                break;
            }
            case NrbfPrimitiveType::Byte:
                bits.u = U8();
                break;
            case NrbfPrimitiveType::SByte:
                // The cast comes first so that the sign is kept: FF becomes -1, not 255.
                bits.i = static_cast<int8_t>(U8());
                break;
            case NrbfPrimitiveType::Char:
                bits.u = Utf8Char();
                break;
            case NrbfPrimitiveType::Int16:
                bits.i = Fixed<int16_t>();
                break;
            case NrbfPrimitiveType::UInt16:
                bits.u = Fixed<uint16_t>();
                break;
            case NrbfPrimitiveType::Int32:
                bits.i = Fixed<int32_t>();
                break;
            case NrbfPrimitiveType::UInt32:
                bits.u = Fixed<uint32_t>();
                break;
            case NrbfPrimitiveType::Int64:
            case NrbfPrimitiveType::TimeSpan:
            case NrbfPrimitiveType::DateTime:
                bits.i = Fixed<int64_t>();
                break;
            case NrbfPrimitiveType::UInt64:
                bits.u = Fixed<uint64_t>();
                break;
            case NrbfPrimitiveType::Single:
                bits.f = Fixed<float>();
                break;
            case NrbfPrimitiveType::Double:
                bits.d = Fixed<double>();
                break;
            case NrbfPrimitiveType::Decimal:
                // Holds an index into the document's decimals, not the number itself.
                bits.u = DecimalValue();
                break;
            default: Fail("unknown primitive type " + std::to_string(static_cast<int>(t)));
        }
        return v;
    }

    // A decimal's text, parsed and kept by the document; its place there.
    uint64_t DecimalValue() {
        const auto d = Decimal::TryParse(Text());
        if (!d) Fail("a decimal that is not a number");
        // The first decimal gets index 0. An index stays right when the list grows and its
        // elements move, which a pointer would not.
        doc_.decimals_.push_back(*d);
        return doc_.decimals_.size() - 1;
    }

    NrbfPrimitiveType PrimitiveType() {
        const uint8_t t = U8();
        if (!KnownPrimitive(t)) Fail("unknown primitive type " + std::to_string(t));
        return static_cast<NrbfPrimitiveType>(t);
    }

    // Remembers the id so that later class records and member types can be checked against it.
    // Library records may also stand in front of a member or element value, so this is called from
    // those loops too.
    void Library() {
        const int32_t id = I32();
        Text();  // the name: any library may hold the accepted classes
        if (!libraries_.insert(id).second) Fail("library id " + std::to_string(id) + " defined twice");
    }

    std::vector<NrbfType::Wire> TypeInfo(int32_t count) {
        // Each type takes at least one byte, so a count beyond the remaining input fails before
        // the vector is allocated.
        Need(static_cast<std::size_t>(count));
        std::vector<NrbfType::Wire> types(static_cast<std::size_t>(count));
        // All the kind bytes come first, and the extra details follow in a second run. For
        // Primitive, String, PrimitiveArray there are three kind bytes and then two primitive type
        // bytes, so the two loops cannot be merged.
        for (auto& t : types) {
            const uint8_t b = U8();
            if (b > 7) Fail("unknown member type " + std::to_string(b));
            t.binaryType = static_cast<NrbfBinaryType>(b);
        }
        for (auto& t : types) {
            switch (t.binaryType) {
                case NrbfBinaryType::Primitive:
                case NrbfBinaryType::PrimitiveArray: t.primitive = PrimitiveType(); break;
                case NrbfBinaryType::SystemClass:
                    t.className = std::string(Text());
                    break;
                case NrbfBinaryType::Class: {
                    t.className = std::string(Text());
                    const int32_t lib = I32();
                    if (!libraries_.count(lib)) Fail("a class of the undefined library " + std::to_string(lib));
                    t.userLibrary = true;
                    break;
                }
                // The other kinds have no extra details in the stream, so nothing is read for
                // them.
                default: break;
            }
        }
        return types;
    }

    // The values of the object being read at the current depth (a nested record has its own).
    std::vector<NrbfDocument::Value>& Values() {
        while (scratch_.size() <= static_cast<std::size_t>(depth_)) scratch_.emplace_back();
        auto& values = scratch_[static_cast<std::size_t>(depth_)];
        // Clearing keeps the capacity, so sibling records at one depth reuse the memory. A record
        // must therefore call this once and copy its values out before it returns.
        values.clear();
        return values;
    }

    // For records that gather their values in scratch space first: copies them into the document's
    // own storage, then registers the object.
    void Register(int32_t id, NrbfDocument::Object object, const std::vector<NrbfDocument::Value>& values) {
        const std::span<NrbfDocument::Value> kept = doc_.AllocateValues(values.size());
        std::copy(values.begin(), values.end(), kept.begin());
        object.values = kept;
        Register(id, std::move(object));
    }

    // Called once an object's body has been read, so nested objects come before the one that holds
    // them. If class 1 contains string 2 in place, the list holds 2, then 1.
    void Register(int32_t id, NrbfDocument::Object object) {
        if (id == 0) Fail("object id 0");
        doc_.objects_.push_back(object);
        // Its position plus one.
        if (!doc_.index_.Insert(id, static_cast<std::uint32_t>(doc_.objects_.size()))) {
            Fail("object id " + std::to_string(id) + " defined twice");
        }
    }

    // Counts nesting for as long as an ObjectRecord call runs. It bounds the recursion through
    // ClassBody, MemberValue and RecordValue, and so the stack, and depth_ also selects the
    // scratch vector in Values().
    struct DepthGuard {
        NrbfParser& p;
        explicit DepthGuard(NrbfParser& parser) : p(parser) {
            if (++p.depth_ > p.limits_.maxDepth) p.Fail("records nested deeper than the limit");
        }
        ~DepthGuard() { --p.depth_; }
    };

    // One object record (the kind byte already read); returns its id.
    int32_t ObjectRecord(uint8_t type) {
        DepthGuard guard(*this);
        switch (static_cast<NrbfRecordType>(type)) {
            case NrbfRecordType::ClassWithMembersAndTypes:
            case NrbfRecordType::SystemClassWithMembersAndTypes: {
                const bool system = type == static_cast<uint8_t>(NrbfRecordType::SystemClassWithMembersAndTypes);
                const int32_t id = I32();
                auto meta = std::make_unique<NrbfDocument::ClassMeta>();
                meta->name = std::string(Text());
                meta->system = system;
                const int32_t count = Count("member count");
                if (count > limits_.maxMembers) Fail("more members than the limit");
                // Every name takes at least its length byte, so an impossible count fails before
                // the loop.
                Need(static_cast<std::size_t>(count));
                for (int32_t i = 0; i < count; ++i) meta->memberNames.emplace_back(Text());
                meta->memberTypes = TypeInfo(count);
                if (!system) {
                    // The library id follows the type details, and only for classes that are not
                    // system classes.
                    const int32_t lib = I32();
                    if (!libraries_.count(lib)) Fail("a class of the undefined library " + std::to_string(lib));
                }
                // The caller judges the name, member names and types before any member value is
                // read. Later objects that reuse this layout are not asked about again.
                if (!accept_(*meta)) Fail("unexpected class '" + meta->name + "' or members");
                // Taken before the move below. The layout itself stays where it is on the heap, so
                // objects can keep this pointer.
                const NrbfDocument::ClassMeta* m = meta.get();
                meta->index = doc_.metas_.size();
                doc_.metas_.push_back(std::move(meta));
                // Must come before the body: a list node may hold the next node in place as a
                // ClassWithId record that names this very id for its layout.
                if (!metadata_.Insert(id, m)) Fail("object id " + std::to_string(id) + " defined twice");
                return ClassBody(id, m);
            }
            case NrbfRecordType::ClassWithId: {
                const int32_t id = I32();
                const int32_t metadataId = I32();
                const NrbfDocument::ClassMeta* meta = metadata_.Find(metadataId);
                if (!meta) Fail("class metadata " + std::to_string(metadataId) + " not defined before use");
                return ClassBody(id, meta);
            }
            case NrbfRecordType::BinaryObjectString: {
                const int32_t id = I32();
                NrbfDocument::Object o(NrbfDocument::Object::Kind::String);
                o.text = Text();
                // A string has no values, so this passes an empty list.
                Register(id, std::move(o), Values());
                return id;
            }
            case NrbfRecordType::ArraySinglePrimitive: {
                const int32_t id = I32();
                const int32_t length = Count("array length");
                NrbfType::Wire element{NrbfBinaryType::Primitive, PrimitiveType()};
                return PrimitiveElements(id, length, element);
            }
            case NrbfRecordType::ArraySingleString:
            case NrbfRecordType::ArraySingleObject: {
                const int32_t id = I32();
                const int32_t length = Count("array length");
                const bool strings = type == static_cast<uint8_t>(NrbfRecordType::ArraySingleString);
                return RecordElements(id, length, NrbfType::Wire{strings ? NrbfBinaryType::String : NrbfBinaryType::Object});
            }
            case NrbfRecordType::BinaryArray: {
                const int32_t id = I32();
                const uint8_t shape = U8();
                const int32_t rank = I32();
                // With one dimension and a shape up to Jagged, exactly one length follows and no
                // lower bounds. The inner arrays of a jagged array are ordinary element records.
                if (shape > static_cast<uint8_t>(NrbfBinaryArrayType::Jagged) || rank != 1) {
                    Fail("only single-dimensional arrays are supported");
                }
                const int32_t length = Count("array length");
                const NrbfType::Wire element = TypeInfo(1).front();
                // Primitive elements are packed without kind bytes, while any other element is a
                // record of its own.
                if (element.binaryType == NrbfBinaryType::Primitive) return PrimitiveElements(id, length, element);
                return RecordElements(id, length, element);
            }
            default: Fail("record " + KindName(type) + " where an object was expected");
        }
    }

    int32_t ClassBody(int32_t id, const NrbfDocument::ClassMeta* meta) {
        NrbfDocument::Object o(NrbfDocument::Object::Kind::Class, meta);
        // The member count is known: the values go straight to their place (a nested record
        // takes its own room after them).
        const std::span<NrbfDocument::Value> values = doc_.AllocateValues(meta->memberTypes.size());
        // Reading a member may recurse and allocate more values. This span stays valid, since
        // blocks are never moved or resized.
        for (std::size_t i = 0; i < values.size(); ++i) values[i] = MemberValue(meta->memberTypes[i]);
        o.values = values;
        Register(id, std::move(o));
        return id;
    }

    int32_t PrimitiveElements(int32_t id, int32_t length, const NrbfType::Wire& element) {
        // Dividing avoids the overflow that length times size could bring. With 10 bytes left, an
        // Int32 array may have at most 10 / 4 = 2 elements.
        if (static_cast<std::size_t>(length) > Left() / MinSize(element.primitive)) Fail("an array longer than the stream");
        NrbfDocument::Object o(NrbfDocument::Object::Kind::Array);
        // The object keeps a pointer to this entry, so elementTypes_ must be a container that does
        // not move its entries as it grows.
        o.elementType = &doc_.elementTypes_.emplace_back(element);
        auto& values = Values();
        values.reserve(static_cast<std::size_t>(length));
        for (int32_t i = 0; i < length; ++i) values.push_back(Primitive(element.primitive));
        doc_.elements_ += static_cast<std::size_t>(length);
        Register(id, std::move(o), values);
        return id;
    }

    int32_t RecordElements(int32_t id, int32_t length, const NrbfType::Wire& element) {
        NrbfDocument::Object o(NrbfDocument::Object::Kind::Array);
        o.elementType = &doc_.elementTypes_.emplace_back(element);
        auto& values = Values();
        // Every element takes at least a byte, except null runs, which have their own budget.
        values.reserve(std::min<std::size_t>(static_cast<std::size_t>(length), Left()));
        // One record can fill several slots, so the loop counts values, not records. For length 5,
        // a string, a null run of 3 and a reference bring the size to 1, 4 and 5.
        while (values.size() < static_cast<std::size_t>(length)) {
            uint8_t type = U8();
            while (type == static_cast<uint8_t>(NrbfRecordType::BinaryLibrary)) {
                Library();
                type = U8();
            }
            std::size_t nulls = 0;
            if (type == static_cast<uint8_t>(NrbfRecordType::ObjectNullMultiple256)) nulls = U8();
            else if (type == static_cast<uint8_t>(NrbfRecordType::ObjectNullMultiple)) nulls = static_cast<std::size_t>(Count("null count"));
            else {
                values.push_back(RecordValue(type));
                continue;
            }
            // An empty run is refused too, as it would add nothing. The subtraction cannot wrap,
            // because the loop runs only while size is below length.
            if (nulls == 0 || nulls > static_cast<std::size_t>(length) - values.size())
                Fail("a null run past the array's end");
            // Summed over the whole stream, since a few bytes can ask for a huge run in each of
            // many arrays. A single ObjectNull takes a byte of its own and is not counted.
            nullElements_ += nulls;
            if (nullElements_ > limits_.maxNullElements) Fail("more null elements than the limit");
            // The new slots are default values, the same as RecordValue returns for ObjectNull.
            values.resize(values.size() + nulls);
        }
        doc_.elements_ += static_cast<std::size_t>(length);
        Register(id, std::move(o), values);
        return id;
    }

    NrbfDocument::Value MemberValue(const NrbfType::Wire& t) {
        // A member declared primitive has no kind byte, so it must be read before the U8 below
        // takes one.
        if (t.binaryType == NrbfBinaryType::Primitive) return Primitive(t.primitive);
        uint8_t type = U8();
        while (type == static_cast<uint8_t>(NrbfRecordType::BinaryLibrary)) {
            Library();
            type = U8();
        }
        return RecordValue(type);
    }

    // A value record in a member or element slot (the kind byte already read).
    NrbfDocument::Value RecordValue(uint8_t type) {
        switch (static_cast<NrbfRecordType>(type)) {
            case NrbfRecordType::ObjectNull: return {};
            case NrbfRecordType::MemberReference: {
                const int32_t id = I32();
                // Only noted here, as the target may not have been read yet; Run checks the whole
                // list at the end.
                references_.push_back(id);
                return NrbfDocument::Value::Reference(id);
            }
            case NrbfRecordType::MemberPrimitiveTyped:
                // A slot not declared primitive can still hold one, and then the type byte stands
                // in front of the value.
                return Primitive(PrimitiveType());
            default:
                // This also refuses null runs in a member slot, which only RecordElements handles.
                if (!IsObjectRecord(type)) Fail("record " + KindName(type) + " where a value was expected");
                // The nested object is registered by the time its id comes back, so it need not go
                // into references_.
                return NrbfDocument::Value::Reference(ObjectRecord(type));
        }
    }

    std::span<const uint8_t> bytes_;
    const NrbfDocument::LayoutCheck& accept_;
    const NrbfLimits& limits_;
    NrbfDocument& doc_;
    std::size_t pos_ = 0;
    int depth_ = 0;
    // The running total for all arrays, never reset between them.
    std::size_t nullElements_ = 0;
    std::unordered_set<int32_t> libraries_;
    // Layouts by the id of the object that first defined them, which is the id a ClassWithId
    // record names.
    NrbfIdTable<const NrbfDocument::ClassMeta*> metadata_;
    std::vector<int32_t> references_;
    std::deque<std::vector<NrbfDocument::Value>> scratch_;  // by depth; a deque keeps them in place
};

NrbfDocument NrbfDocument::Parse(std::span<const uint8_t> bytes, const LayoutCheck& accept, const NrbfLimits& limits) {
    NrbfDocument doc;
    NrbfParser(bytes, accept, limits, doc).Run();
    return doc;
}

// Hands out room for n values that stays in place for the life of the document. The slots are
// uninitialized, so the caller must assign every one before it is read.
std::span<NrbfDocument::Value> NrbfDocument::AllocateValues(std::size_t n) {
    constexpr std::size_t kBlock = 4096;
    if (n == 0) return {};
    // Values are trivially copyable: raw storage holds them as soon as they are assigned.
    auto block = [this](std::size_t count) {
        // valueBlocks_ owns the memory; the pointer returned stays good when that list grows.
        valueBlocks_.emplace_back(static_cast<Value*>(::operator new(count * sizeof(Value))));
        return valueBlocks_.back().get();
    };
    // More than 1024 values bypass the shared block, which stays current and goes on being filled
    // by later calls.
    if (n > kBlock / 4) return {block(n), n};  // a long one has a block of its own
    // With 4000 slots used, a request for 200 would reach 4200, so a new block starts and the last
    // 96 slots stay unused. The limit above keeps such a gap below 1024 slots.
    if (!fillBlock_ || blockUsed_ + n > kBlock) {
        fillBlock_ = block(kBlock);
        blockUsed_ = 0;
    }
    Value* at = fillBlock_ + blockUsed_;
    blockUsed_ += n;
    return {at, n};
}

// Expects a primitive value of this same document: the kind is not checked, and a decimal's index
// means nothing in another document.
NrbfPrimitive NrbfDocument::PrimitiveOf(const Value& v) const {
    const auto& bits = v.bits_;
    switch (v.type_) {
        case NrbfPrimitiveType::Boolean:
            return {v.type_, bits.b};
        case NrbfPrimitiveType::Byte:
        case NrbfPrimitiveType::Char:
        case NrbfPrimitiveType::UInt16:
        case NrbfPrimitiveType::UInt32:
        case NrbfPrimitiveType::UInt64:
            return {v.type_, bits.u};
        case NrbfPrimitiveType::Single:
            return {v.type_, bits.f};
        case NrbfPrimitiveType::Double:
            return {v.type_, bits.d};
        case NrbfPrimitiveType::Decimal:
            return {v.type_, decimals_[bits.u]};
        // The signed integers, TimeSpan and DateTime, which were stored as signed 64-bit numbers.
        default:
            return {v.type_, bits.i};
    }
}

// Gives only the id, as the document keeps no stream position to report.
void NrbfDocument::FailMissing(int32_t id) {
    throw NrbfException("Invalid binary stream: no object " + std::to_string(id));
}

}  // namespace engine
