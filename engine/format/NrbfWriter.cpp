#include "engine/format/NrbfWriter.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <stdexcept>

namespace engine {

static_assert(std::endian::native == std::endian::little, "the format is little-endian; so is this writer");

namespace {
constexpr std::size_t kHeaderSize = 17;

// The size of the last stream this thread wrote: the next is likely as long, and starting the
// buffer there spares growing it step by step.
thread_local std::size_t lastStreamSize = 0;

std::size_t HashOfAddress(const void* p) {
    auto h = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(p));
    h ^= h >> 33;
    h *= 0xff51afd7ed558ccdULL;
    h ^= h >> 33;
    return static_cast<std::size_t>(h);
}

std::size_t HashOfText(std::string_view s) {
    std::uint64_t h = 0x9E3779B97F4A7C15ULL ^ s.size();
    const char* p = s.data();
    std::size_t n = s.size();
    for (; n >= 8; p += 8, n -= 8) {
        std::uint64_t w;
        std::memcpy(&w, p, 8);
        h = (h ^ w) * 0xff51afd7ed558ccdULL;
        h ^= h >> 32;
    }
    if (n) {
        std::uint64_t w = 0;
        std::memcpy(&w, p, n);
        h = (h ^ w) * 0xff51afd7ed558ccdULL;
    }
    h ^= h >> 29;
    h *= 0xc4ceb9fe1a85ec53ULL;
    h ^= h >> 32;
    return static_cast<std::size_t>(h);
}

std::size_t TableSizeFor(std::size_t capacity) { return std::bit_ceil(std::max<std::size_t>(16, 2 * capacity)); }

}  // namespace

std::size_t NrbfWriter::AddressSlot::Hash(Key k) { return HashOfAddress(k); }
std::size_t NrbfWriter::TextSlot::Hash(Key k) { return HashOfText(k); }

template <class Slot>
NrbfWriter::FlatIds<Slot>::FlatIds(std::size_t capacity) : slots_(TableSizeFor(capacity)) {}

template <class Slot>
int32_t& NrbfWriter::FlatIds<Slot>::Emplace(Key key, bool& inserted) {
    if (2 * (used_ + 1) > slots_.size()) Rehash();
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t i = Slot::Hash(key) & mask;; i = (i + 1) & mask) {
        Slot& slot = slots_[i];
        if (slot.Free()) {
            slot.Take(key);
            ++used_;
            inserted = true;
            return slot.id;
        }
        if (slot.Holds(key)) {
            inserted = false;
            return slot.id;
        }
    }
}

template <class Slot>
void NrbfWriter::FlatIds<Slot>::Rehash() {
    std::vector<Slot> old(2 * slots_.size());
    old.swap(slots_);
    const std::size_t mask = slots_.size() - 1;
    for (const Slot& s : old) {
        if (s.Free()) continue;
        std::size_t i = s.Hash() & mask;
        while (!slots_[i].Free()) i = (i + 1) & mask;
        slots_[i] = s;
    }
}

NrbfWriter::NrbfWriter(std::string userLibrary)
    : userLibrary_(std::move(userLibrary)), identities_(4096), strings_(4096), shapeIndex_(64) {
    out_.resize(std::max(std::size_t{1} << 16, lastStreamSize + lastStreamSize / 8));
    size_ = kHeaderSize;  // filled by Finish once the root's id is known
    queue_.reserve(4096);
}

void NrbfWriter::Grow(std::size_t atLeast) { out_.resize(std::max(2 * out_.size(), size_ + atLeast)); }

void NrbfWriter::Utf8(uint32_t cp) {
    if (cp < 0x80) {
        Byte(static_cast<uint8_t>(cp));
    } else if (cp < 0x800) {
        Byte(static_cast<uint8_t>(0xC0 | (cp >> 6)));
        Byte(static_cast<uint8_t>(0x80 | (cp & 0x3F)));
    } else {
        Byte(static_cast<uint8_t>(0xE0 | (cp >> 12)));
        Byte(static_cast<uint8_t>(0x80 | ((cp >> 6) & 0x3F)));
        Byte(static_cast<uint8_t>(0x80 | (cp & 0x3F)));
    }
}

int32_t NrbfWriter::IdFor(const void* identity, bool& isNew) {
    int32_t& id = identities_.Emplace(identity, isNew);
    if (isNew) id = NewId();
    return id;
}

void NrbfWriter::LongLengthPrefixed(std::string_view s) {
    if (s.size() > INT32_MAX) throw std::length_error("string too long for the format");
    uint32_t n = static_cast<uint32_t>(s.size());
    do {
        uint8_t b = n & 0x7F;
        n >>= 7;
        if (n) b |= 0x80;
        Byte(b);
    } while (n);
    Bytes(s.data(), s.size());
}

void NrbfWriter::EnsureLibrary() {
    if (libraryId_ != 0) return;
    libraryId_ = NewId();
    Byte(static_cast<uint8_t>(NrbfRecordType::BinaryLibrary));
    Int32(libraryId_);
    LengthPrefixed(userLibrary_);
}

void NrbfWriter::TypeInfo(std::span<const NrbfType::Wire> types) {
    for (const auto& t : types) Byte(static_cast<uint8_t>(t.binaryType));
    for (const auto& t : types) {
        switch (t.binaryType) {
            case NrbfBinaryType::Primitive:
            case NrbfBinaryType::PrimitiveArray: Byte(static_cast<uint8_t>(t.primitive)); break;
            case NrbfBinaryType::SystemClass: LengthPrefixed(t.className); break;
            case NrbfBinaryType::Class:
                LengthPrefixed(t.className);
                Int32(libraryId_);
                break;
            default: break;
        }
    }
}

void NrbfWriter::BeginClass(int32_t id, const ClassShape& shape) {
    int32_t metadata = 0;
    // Most records come from a few shapes that stay put: found by address, confirmed by name.
    bool newShape = false;
    int32_t& place = shapeIndex_.Emplace(&shape, newShape);
    if (!newShape && seenShapes_[static_cast<std::size_t>(place - 1)].name == shape.name) {
        metadata = seenShapes_[static_cast<std::size_t>(place - 1)].id;
    } else if (const auto it = classMetadata_.find(std::string_view(shape.name)); it != classMetadata_.end()) {
        metadata = it->second;
    }
    // Remember (or correct) what this address stands for.
    if (newShape) {
        seenShapes_.push_back(SeenShape{metadata ? metadata : id, shape.name});
        place = static_cast<int32_t>(seenShapes_.size());
    } else if (SeenShape& seen = seenShapes_[static_cast<std::size_t>(place - 1)]; seen.name != shape.name) {
        seen = SeenShape{metadata ? metadata : id, shape.name};
    }
    if (metadata) {
        Byte(static_cast<uint8_t>(NrbfRecordType::ClassWithId));
        Int32(id);
        Int32(metadata);
        return;
    }
    bool needsLibrary = !shape.system;
    for (const auto& t : shape.memberTypes) needsLibrary = needsLibrary || t.binaryType == NrbfBinaryType::Class;
    if (needsLibrary) EnsureLibrary();
    classMetadata_.emplace(shape.name, id);
    Byte(static_cast<uint8_t>(shape.system ? NrbfRecordType::SystemClassWithMembersAndTypes
                                           : NrbfRecordType::ClassWithMembersAndTypes));
    Int32(id);
    LengthPrefixed(shape.name);
    Int32(static_cast<int32_t>(shape.memberNames.size()));
    for (const auto& n : shape.memberNames) LengthPrefixed(n);
    TypeInfo(shape.memberTypes);
    if (!shape.system) Int32(libraryId_);
}

void NrbfWriter::BeginPrimitiveArray(int32_t id, int32_t length, NrbfPrimitiveType type) {
    Byte(static_cast<uint8_t>(NrbfRecordType::ArraySinglePrimitive));
    Int32(id);
    Int32(length);
    Byte(static_cast<uint8_t>(type));
}

void NrbfWriter::BeginStringArray(int32_t id, int32_t length) {
    Byte(static_cast<uint8_t>(NrbfRecordType::ArraySingleString));
    Int32(id);
    Int32(length);
}

void NrbfWriter::BeginObjectArray(int32_t id, int32_t length) {
    Byte(static_cast<uint8_t>(NrbfRecordType::ArraySingleObject));
    Int32(id);
    Int32(length);
}

void NrbfWriter::BeginBinaryArray(int32_t id, int32_t length, NrbfBinaryArrayType shape, const NrbfType::Wire& element) {
    if (shape != NrbfBinaryArrayType::Single && shape != NrbfBinaryArrayType::Jagged) {
        throw std::invalid_argument("Only one-dimensional arrays from index 0 are written");
    }
    if (element.binaryType == NrbfBinaryType::Class) EnsureLibrary();
    Byte(static_cast<uint8_t>(NrbfRecordType::BinaryArray));
    Int32(id);
    Byte(static_cast<uint8_t>(shape));
    Int32(1);  // rank; no lower bounds in these shapes
    Int32(length);
    TypeInfo(std::span(&element, 1));
}

void NrbfWriter::Raw(const NrbfPrimitive& p) {
    std::visit(
        [&](const auto& v) {
            using V = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<V, bool>) {
                Byte(v ? 1 : 0);
            } else if constexpr (std::is_same_v<V, float> || std::is_same_v<V, double>) {
                Bytes(&v, sizeof v);
            } else if constexpr (std::is_same_v<V, Decimal>) {
                RawDecimal(v);
            } else {
                switch (p.type) {
                    case NrbfPrimitiveType::Byte:
                    case NrbfPrimitiveType::SByte: Byte(static_cast<uint8_t>(v)); break;
                    case NrbfPrimitiveType::Int16:
                    case NrbfPrimitiveType::UInt16: {
                        const uint16_t x = static_cast<uint16_t>(v);
                        Bytes(&x, 2);
                        break;
                    }
                    case NrbfPrimitiveType::Int32:
                    case NrbfPrimitiveType::UInt32: {
                        const uint32_t x = static_cast<uint32_t>(v);
                        Bytes(&x, 4);
                        break;
                    }
                    case NrbfPrimitiveType::Char:
                        Utf8(static_cast<uint32_t>(v));
                        break;
                    default: {
                        const uint64_t x = static_cast<uint64_t>(v);
                        Bytes(&x, 8);
                        break;
                    }
                }
            }
        },
        p.value);
}

void NrbfWriter::RawDecimal(const Decimal& value) {
    char text[Decimal::kMaxChars];
    LengthPrefixed(value.Format(text));
}

void NrbfWriter::Boxed(const NrbfPrimitive& value) {
    Byte(static_cast<uint8_t>(NrbfRecordType::MemberPrimitiveTyped));
    Byte(static_cast<uint8_t>(value.type));
    Raw(value);
}

void NrbfWriter::String(const std::string& value) {
    bool isNew = false;
    int32_t& known = strings_.Emplace(std::string_view(value), isNew);
    if (!isNew) {
        Reference(known);
        return;
    }
    const int32_t id = known = NewId();
    Byte(static_cast<uint8_t>(NrbfRecordType::BinaryObjectString));
    Int32(id);
    LengthPrefixed(value);
}

void NrbfWriter::Reference(int32_t id) {
    Byte(static_cast<uint8_t>(NrbfRecordType::MemberReference));
    Int32(id);
}

void NrbfWriter::Null() { Byte(static_cast<uint8_t>(NrbfRecordType::ObjectNull)); }

void NrbfWriter::Nulls(int32_t count) {
    if (count <= 0) return;
    if (count == 1) {
        Null();
    } else if (count < 256) {
        Byte(static_cast<uint8_t>(NrbfRecordType::ObjectNullMultiple256));
        Byte(static_cast<uint8_t>(count));
    } else {
        Byte(static_cast<uint8_t>(NrbfRecordType::ObjectNullMultiple));
        Int32(count);
    }
}

std::vector<uint8_t> NrbfWriter::Finish(int32_t rootId) {
    for (std::size_t next = 0; next < queue_.size(); ++next) {
        const Job job = queue_[next];  // a copy: running it may queue more
        job.run(*this, job);
    }
    queue_.clear();
    Byte(static_cast<uint8_t>(NrbfRecordType::MessageEnd));
    const int32_t header[4] = {rootId, -1, 1, 0};  // root, header id, version 1.0
    out_[0] = static_cast<uint8_t>(NrbfRecordType::SerializedStreamHeader);
    std::memcpy(out_.data() + 1, header, sizeof header);
    out_.resize(size_);
    lastStreamSize = size_;
    return std::move(out_);
}

}  // namespace engine
