#pragma once
#include <cstdint>
#include <string>
#include <variant>

#include "engine/format/FormatException.h"
#include "engine/math/Decimal.h"

namespace engine {

// Constants of the .NET Remoting Binary Format (the published MS-NRBF object-graph format).
enum class NrbfRecordType : uint8_t {
    SerializedStreamHeader = 0,
    ClassWithId = 1,
    SystemClassWithMembers = 2,
    ClassWithMembers = 3,
    SystemClassWithMembersAndTypes = 4,
    ClassWithMembersAndTypes = 5,
    BinaryObjectString = 6,
    BinaryArray = 7,
    MemberPrimitiveTyped = 8,
    MemberReference = 9,
    ObjectNull = 10,
    MessageEnd = 11,
    BinaryLibrary = 12,
    ObjectNullMultiple256 = 13,
    ObjectNullMultiple = 14,
    ArraySinglePrimitive = 15,
    ArraySingleObject = 16,
    ArraySingleString = 17,
};

enum class NrbfBinaryType : uint8_t {
    Primitive = 0,
    String = 1,
    Object = 2,
    SystemClass = 3,
    Class = 4,
    ObjectArray = 5,
    StringArray = 6,
    PrimitiveArray = 7,
};

// The shape of a BinaryArray record. Jagged is an array whose elements are arrays; the offset
// forms carry lower bounds.
enum class NrbfBinaryArrayType : uint8_t {
    Single = 0,
    Jagged = 1,
    Rectangular = 2,
    SingleOffset = 3,
    JaggedOffset = 4,
    RectangularOffset = 5,
};

enum class NrbfPrimitiveType : uint8_t {
    None = 0,
    Boolean = 1,
    Byte = 2,
    Char = 3,
    Decimal = 5,
    Double = 6,
    Int16 = 7,
    Int32 = 8,
    Int64 = 9,
    SByte = 10,
    Single = 11,
    TimeSpan = 12,
    DateTime = 13,
    UInt16 = 14,
    UInt32 = 15,
    UInt64 = 16,
};

// One primitive value as the format carries it. Integers are widened (the type travels beside
// them); Char is its code point, TimeSpan and DateTime their raw 64-bit forms.
struct NrbfPrimitive {
    NrbfPrimitiveType type = NrbfPrimitiveType::None;
    std::variant<bool, int64_t, uint64_t, float, double, Decimal> value;
};

// Passed to a record's constructor when the codec's reader makes it: a record constructible from it is
// made that way, so members the reader sets anyway (a fresh id, say) need not be made first.
struct NrbfFilledByReader {
    explicit NrbfFilledByReader() = default;
};

// A stream that is not a valid graph of the expected types.
class NrbfException : public FormatException {
public:
    explicit NrbfException(const std::string& what) : FormatException(what) {}
};

// The library every system type of the format lives in.
inline constexpr const char* kNrbfSystemLibrary =
    "mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";

}  // namespace engine
