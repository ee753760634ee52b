#include "engine/format/NrbfWriter.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <stdexcept>

namespace engine {

static_assert(std::endian::native == std::endian::little, "the format is little-endian; so is this writer");

namespace {
constexpr std::size_t kHeaderSize = 17;

}  // namespace

NrbfWriter::NrbfWriter(std::string userLibrary) : userLibrary_(std::move(userLibrary)) {
    out_.resize(std::size_t{1} << 16);
    size_ = kHeaderSize;  // filled by Finish once the root's id is known
    identities_.reserve(4096);
    strings_.reserve(4096);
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
    const auto [it, inserted] = identities_.emplace(identity, 0);
    if (inserted) it->second = NewId();
    isNew = inserted;
    return it->second;
}

void NrbfWriter::LengthPrefixed(std::string_view s) {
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

void NrbfWriter::TypeInfo(const std::vector<NrbfType::Wire>& types) {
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
    const auto seen = shapeMetadata_.find(&shape);
    if (seen != shapeMetadata_.end() && seen->second.name == shape.name) {
        metadata = seen->second.id;
    } else if (const auto it = classMetadata_.find(std::string_view(shape.name)); it != classMetadata_.end()) {
        metadata = it->second;
        shapeMetadata_.insert_or_assign(&shape, SeenShape{metadata, shape.name});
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
    shapeMetadata_.insert_or_assign(&shape, SeenShape{id, shape.name});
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
    TypeInfo({element});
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
    if (const auto it = strings_.find(std::string_view(value)); it != strings_.end()) {
        Reference(it->second);
        return;
    }
    const int32_t id = NewId();
    strings_.emplace(std::string_view(value), id);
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
    return std::move(out_);
}

}  // namespace engine
