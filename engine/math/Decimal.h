#pragma once
#include <compare>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

namespace engine {

// The one money type: an exact base-10 number, a 96-bit unsigned coefficient with a sign and a
// scale of 0 to 28 decimal places (value = coefficient / 10^scale).
//
// We keep our own scaled integer rather than the compiler's decimal128 because the save file
// carries decimals as invariant text, and a coefficient-plus-scale value prints, parses and
// compares exactly with no library support. The range and the scale rules follow the common
// decimal convention: a sum keeps the larger scale, a product the sum of the scales, a quotient
// the smallest scale that is exact (up to 28 places); when a result needs more than 96 bits or
// 28 places, it is rounded half to even. 1.50 and 1.5 compare equal but print as written.
class Decimal {
public:
    enum class MidpointRounding { ToEven = 0, AwayFromZero = 1 };

    static constexpr int kMaxScale = 28;

    constexpr Decimal() = default;
    Decimal(int32_t value);  // NOLINT: money literals read best as plain integers
    Decimal(int64_t value);
    // coefficient / 10^scale, with the coefficient's sign. Throws std::out_of_range for a scale
    // outside 0..28.
    static Decimal FromScaled(int64_t coefficient, int scale);

    // A 32-bit float keeps 7 significant digits (0.9f is 0.9), a double 15; trailing zeros are
    // dropped. NaN and infinities, and magnitudes beyond the range, throw std::overflow_error.
    static Decimal FromFloat(float value);
    static Decimal FromDouble(double value);

    // Invariant-culture text: an optional sign, digits, optionally '.' and more digits. No
    // grouping, no exponent, no spaces. More places than 28 are rounded half to even.
    static std::optional<Decimal> TryParse(std::string_view text);
    // Throws std::invalid_argument ("Input string was not in a correct format.").
    static Decimal Parse(std::string_view text);

    // Invariant-culture text with the value's own scale ("1.50", "-3", "0.05").
    std::string ToString() const;
    // The longest text ToString gives: 29 digits, a point and a sign.
    static constexpr std::size_t kMaxChars = 32;
    // ToString's text written into `out` (kMaxChars long), without allocating.
    std::string_view Format(char (&out)[kMaxChars]) const;
    // Exactly `decimals` places, rounded half away from zero, as fixed-point formatting does.
    std::string ToString(int decimals) const;

    float ToFloat() const;    // nearest float to the exact value
    double ToDouble() const;  // nearest double to the exact value
    // Truncated toward zero; throws std::overflow_error when out of range.
    int32_t ToInt32() const;
    int64_t ToInt64() const;

    static Decimal Round(const Decimal& value, int decimals = 0,
                         MidpointRounding mode = MidpointRounding::ToEven);
    static Decimal Truncate(const Decimal& value);
    static Decimal Floor(const Decimal& value);
    static Decimal Ceiling(const Decimal& value);
    static Decimal Abs(const Decimal& value);
    static Decimal Min(const Decimal& a, const Decimal& b) { return b < a ? b : a; }
    static Decimal Max(const Decimal& a, const Decimal& b) { return a < b ? b : a; }

    int scale() const { return scale_; }
    bool IsZero() const { return coefficient_ == 0; }
    bool IsNegative() const { return negative_ && coefficient_ != 0; }
    // The same value with no trailing zeros after the point (1.500 -> 1.5).
    Decimal Normalized() const;

    Decimal operator-() const;
    Decimal operator+() const { return *this; }
    friend Decimal operator+(const Decimal& a, const Decimal& b);
    friend Decimal operator-(const Decimal& a, const Decimal& b);
    friend Decimal operator*(const Decimal& a, const Decimal& b);
    // Throws std::domain_error ("Attempted to divide by zero.").
    friend Decimal operator/(const Decimal& a, const Decimal& b);
    Decimal& operator+=(const Decimal& o) { return *this = *this + o; }
    Decimal& operator-=(const Decimal& o) { return *this = *this - o; }
    Decimal& operator*=(const Decimal& o) { return *this = *this * o; }
    Decimal& operator/=(const Decimal& o) { return *this = *this / o; }

    // By value: 1.5 == 1.50.
    friend bool operator==(const Decimal& a, const Decimal& b) { return Compare(a, b) == 0; }
    friend std::strong_ordering operator<=>(const Decimal& a, const Decimal& b) {
        return Compare(a, b) <=> 0;
    }
    static int Compare(const Decimal& a, const Decimal& b);

    // Equal values hash equally whatever their scale.
    std::size_t Hash() const;

private:
    using U128 = unsigned __int128;
    Decimal(U128 coefficient, int scale, bool negative)
        : coefficient_(coefficient), scale_(static_cast<uint8_t>(scale)), negative_(negative && coefficient != 0) {}
    friend struct DecimalMath;

    U128 coefficient_ = 0;
    uint8_t scale_ = 0;
    bool negative_ = false;
};

std::ostream& operator<<(std::ostream& out, const Decimal& value);

}  // namespace engine

template <>
struct std::hash<engine::Decimal> {
    std::size_t operator()(const engine::Decimal& d) const noexcept { return d.Hash(); }
};
