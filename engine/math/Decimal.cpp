#include "engine/math/Decimal.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <stdexcept>

namespace engine {

namespace {

using U128 = unsigned __int128;

constexpr U128 kMaxCoefficient = (U128(1) << 96) - 1;

const char* const kOverflow = "Value was either too large or too small for a Decimal.";

// Unsigned 256-bit scratch number: wide enough for any product of two coefficients, or a
// coefficient scaled up by 10^28 for alignment.
struct U256 {
    std::array<uint64_t, 4> w{};  // little-endian words

    static U256 From(U128 v) {
        U256 r;
        r.w[0] = static_cast<uint64_t>(v);
        r.w[1] = static_cast<uint64_t>(v >> 64);
        return r;
    }
    bool IsZero() const { return (w[0] | w[1] | w[2] | w[3]) == 0; }
    bool FitsCoefficient() const { return w[2] == 0 && w[3] == 0 && ToU128() <= kMaxCoefficient; }
    U128 ToU128() const { return (U128(w[1]) << 64) | w[0]; }
    bool Odd() const { return (w[0] & 1) != 0; }

    // Multiplies by a small factor; returns false on overflow of 256 bits.
    bool MulSmall(uint64_t f) {
        U128 carry = 0;
        for (auto& word : w) {
            const U128 t = U128(word) * f + carry;
            word = static_cast<uint64_t>(t);
            carry = t >> 64;
        }
        return carry == 0;
    }
    bool AddSmall(uint64_t v) {
        U128 carry = v;
        for (auto& word : w) {
            const U128 t = U128(word) + carry;
            word = static_cast<uint64_t>(t);
            carry = t >> 64;
            if (carry == 0) break;
        }
        return carry == 0;
    }
    // Divides by a small divisor in place; returns the remainder.
    uint64_t DivSmall(uint64_t d) {
        U128 rem = 0;
        for (int i = 3; i >= 0; --i) {
            const U128 cur = (rem << 64) | w[i];
            w[i] = static_cast<uint64_t>(cur / d);
            rem = cur % d;
        }
        return static_cast<uint64_t>(rem);
    }
    static U256 Mul(U128 a, U128 b) {
        const uint64_t a0 = static_cast<uint64_t>(a), a1 = static_cast<uint64_t>(a >> 64);
        const uint64_t b0 = static_cast<uint64_t>(b), b1 = static_cast<uint64_t>(b >> 64);
        U256 r;
        const uint64_t as[2] = {a0, a1}, bs[2] = {b0, b1};
        for (int i = 0; i < 2; ++i) {
            U128 carry = 0;
            for (int j = 0; j < 2; ++j) {
                const U128 t = U128(as[i]) * bs[j] + r.w[i + j] + carry;
                r.w[i + j] = static_cast<uint64_t>(t);
                carry = t >> 64;
            }
            r.w[i + 2] = static_cast<uint64_t>(carry);
        }
        return r;
    }
    static int Cmp(const U256& a, const U256& b) {
        for (int i = 3; i >= 0; --i) {
            if (a.w[i] != b.w[i]) return a.w[i] < b.w[i] ? -1 : 1;
        }
        return 0;
    }
    static U256 Add(const U256& a, const U256& b) {
        U256 r;
        U128 carry = 0;
        for (int i = 0; i < 4; ++i) {
            const U128 t = U128(a.w[i]) + b.w[i] + carry;
            r.w[i] = static_cast<uint64_t>(t);
            carry = t >> 64;
        }
        return r;  // operands stay far below 2^255, so no carry out
    }
    static U256 Sub(const U256& a, const U256& b) {  // a >= b
        U256 r;
        uint64_t borrow = 0;
        for (int i = 0; i < 4; ++i) {
            const uint64_t bi = b.w[i] + borrow;
            const bool under = (bi < borrow) || (a.w[i] < bi);
            r.w[i] = a.w[i] - bi;
            borrow = under ? 1 : 0;
        }
        return r;
    }
};

U256 ScaleUp(U128 v, int places) {
    U256 r = U256::From(v);
    for (int i = 0; i < places; ++i) r.MulSmall(10);
    return r;
}

std::string DigitsOf(U128 v) {
    if (v == 0) return "0";
    std::string s;
    while (v != 0) {
        s.push_back(static_cast<char>('0' + static_cast<int>(v % 10)));
        v /= 10;
    }
    return {s.rbegin(), s.rend()};
}

}  // namespace

// Access to the private representation for the arithmetic below.
struct DecimalMath {
    // Brings a wide magnitude into range: drops digits while it has more than 28 places or more
    // than 96 bits, rounding half to even on the digits dropped (sticky marks any non-zero digit
    // dropped before the last one).
    static Decimal Normalize(U256 mag, int scale, bool negative, bool sticky = false) {
        uint64_t last = 0;
        bool dropped = false;
        for (;;) {
            while (scale > Decimal::kMaxScale || !mag.FitsCoefficient()) {
                if (scale == 0) throw std::overflow_error(kOverflow);
                sticky = sticky || last != 0;
                last = mag.DivSmall(10);
                dropped = true;
                --scale;
            }
            if (!dropped) break;
            if (last > 5 || (last == 5 && (sticky || mag.Odd()))) mag.AddSmall(1);
            dropped = false;
            last = 0;
            sticky = false;
            if (mag.FitsCoefficient()) break;
        }
        return Decimal(mag.ToU128(), scale, negative);
    }

    static Decimal AddSigned(const Decimal& a, const Decimal& b, bool negateB) {
        const int scale = std::max(a.scale_, b.scale_);
        const U256 ma = ScaleUp(a.coefficient_, scale - a.scale_);
        const U256 mb = ScaleUp(b.coefficient_, scale - b.scale_);
        const bool na = a.negative_;
        const bool nb = negateB ? !b.negative_ : b.negative_;
        if (na == nb) return Normalize(U256::Add(ma, mb), scale, na);
        const int c = U256::Cmp(ma, mb);
        if (c == 0) return Decimal(U128(0), scale, false);
        return c > 0 ? Normalize(U256::Sub(ma, mb), scale, na) : Normalize(U256::Sub(mb, ma), scale, nb);
    }

    static Decimal Multiply(const Decimal& a, const Decimal& b) {
        return Normalize(U256::Mul(a.coefficient_, b.coefficient_), a.scale_ + b.scale_, a.negative_ != b.negative_);
    }

    // Long division, one digit at a time, until the quotient is exact or has no room left.
    static Decimal Divide(const Decimal& a, const Decimal& b) {
        if (b.coefficient_ == 0) throw std::domain_error("Attempted to divide by zero.");
        const bool negative = a.negative_ != b.negative_;
        const U128 divisor = b.coefficient_;
        U128 q = a.coefficient_ / divisor;
        U128 r = a.coefficient_ % divisor;
        int scale = static_cast<int>(a.scale_) - static_cast<int>(b.scale_);
        while (scale < 0 || (r != 0 && scale < Decimal::kMaxScale)) {
            const U128 next = q * 10 + (r * 10) / divisor;
            if (q > kMaxCoefficient / 10 || next > kMaxCoefficient) {
                if (scale < 0) throw std::overflow_error(kOverflow);
                break;
            }
            q = next;
            r = (r * 10) % divisor;
            ++scale;
        }
        if (r != 0) {
            const U128 twice = r * 2;  // r < divisor < 2^96: no overflow
            if (twice > divisor || (twice == divisor && (q & 1) != 0)) {
                return Normalize(U256::From(q + 1), scale, negative);
            }
        }
        return Decimal(q, scale, negative);
    }

    // Drops places down to `decimals`, rounding by `rule` on the dropped digits.
    enum class Rule { HalfEven, HalfAway, TowardZero, Floor, Ceiling };
    static Decimal Rescale(const Decimal& v, int decimals, Rule rule) {
        if (v.scale_ <= decimals) return v;
        U256 mag = U256::From(v.coefficient_);
        bool sticky = false;
        uint64_t last = 0;
        for (int s = v.scale_; s > decimals; --s) {
            sticky = sticky || last != 0;
            last = mag.DivSmall(10);
        }
        const bool anyDropped = last != 0 || sticky;
        bool up = false;
        switch (rule) {
            case Rule::HalfEven: up = last > 5 || (last == 5 && (sticky || mag.Odd())); break;
            case Rule::HalfAway: up = last >= 5; break;
            case Rule::TowardZero: up = false; break;
            case Rule::Floor: up = anyDropped && v.negative_; break;
            case Rule::Ceiling: up = anyDropped && !v.negative_; break;
        }
        if (up) mag.AddSmall(1);
        return Normalize(mag, decimals, v.negative_);
    }
};

Decimal::Decimal(int32_t value) : Decimal(static_cast<int64_t>(value)) {}

Decimal::Decimal(int64_t value)
    : coefficient_(value < 0 ? U128(0) - U128(static_cast<__int128>(value)) : U128(value)),
      scale_(0),
      negative_(value < 0) {}

Decimal Decimal::FromScaled(int64_t coefficient, int scale) {
    if (scale < 0 || scale > kMaxScale) throw std::out_of_range("Decimal scale must be between 0 and 28.");
    Decimal d(coefficient);
    d.scale_ = static_cast<uint8_t>(scale);
    return d;
}

namespace {
// A finite binary float printed with `digits` significant digits, read back as a decimal.
Decimal FromBinary(double value, int digits) {
    if (!std::isfinite(value)) throw std::overflow_error(kOverflow);
    if (value == 0) return Decimal();
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*e", digits - 1, value);
    // buf: [-]d.ddddddde[+-]xx
    const std::string_view s(buf);
    const auto e = s.find('e');
    bool negative = s[0] == '-';
    U128 mantissa = 0;
    for (std::size_t i = negative ? 1 : 0; i < e; ++i) {
        if (s[i] >= '0' && s[i] <= '9') mantissa = mantissa * 10 + static_cast<unsigned>(s[i] - '0');
    }
    int exponent = 0;
    std::from_chars(s.data() + e + 1 + (s[e + 1] == '+' ? 1 : 0), s.data() + s.size(), exponent);
    int scale = (digits - 1) - exponent;  // value = mantissa * 10^-scale
    U256 mag = U256::From(mantissa);
    while (scale < 0) {
        if (!mag.MulSmall(10) || !mag.FitsCoefficient()) throw std::overflow_error(kOverflow);
        ++scale;
    }
    if (scale > Decimal::kMaxScale + digits + 1) return Decimal();  // far below the smallest place
    return DecimalMath::Normalize(mag, scale, negative).Normalized();
}
}  // namespace

Decimal Decimal::FromFloat(float value) { return FromBinary(static_cast<double>(value), 7); }
Decimal Decimal::FromDouble(double value) { return FromBinary(value, 15); }

std::optional<Decimal> Decimal::TryParse(std::string_view text) {
    std::size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
        negative = text[i] == '-';
        ++i;
    }
    {
        // The usual text (up to 18 digits) fits 64 bits exactly: no rounding, no wide arithmetic.
        std::uint64_t small = 0;
        int digits = 0, places = 0;
        bool point = false, simple = true;
        for (std::size_t k = i; k < text.size() && simple; ++k) {
            const char c = text[k];
            if (c == '.' && !point) {
                point = true;
            } else if (c >= '0' && c <= '9' && digits < 18) {
                small = small * 10 + static_cast<unsigned>(c - '0');
                ++digits;
                places += point ? 1 : 0;
            } else {
                simple = false;
            }
        }
        if (simple) {
            if (digits == 0) return std::nullopt;
            return Decimal(U128(small), places, negative);
        }
    }
    U256 mag;
    int scale = 0;
    int significant = 0;
    bool anyDigit = false;
    bool sticky = false;
    bool seenPoint = false;
    // Digits beyond what 96 bits can hold only decide the rounding.
    constexpr int kMaxSignificant = 40;
    uint64_t roundDigit = 0;
    bool rounding = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '.') {
            if (seenPoint) return std::nullopt;
            seenPoint = true;
            continue;
        }
        if (c < '0' || c > '9') return std::nullopt;
        anyDigit = true;
        const unsigned digit = static_cast<unsigned>(c - '0');
        if (significant == 0 && digit == 0) {
            if (seenPoint) ++scale;
            continue;
        }
        if (significant < kMaxSignificant) {
            mag.MulSmall(10);
            mag.AddSmall(digit);
            ++significant;
            if (seenPoint) ++scale;
        } else {
            // Past the kept digits: the first decides the rounding, the rest only stick.
            if (!rounding) {
                roundDigit = digit;
                rounding = true;
            } else if (digit != 0) {
                sticky = true;
            }
            if (!seenPoint) {
                // An integer part this long is out of range anyway.
                return std::nullopt;
            }
        }
    }
    if (!anyDigit) return std::nullopt;
    try {
        if (rounding) {
            // Fold the first dropped digit back in as one more place, so Normalize rounds on it.
            mag.MulSmall(10);
            mag.AddSmall(roundDigit);
            ++scale;
        }
        return DecimalMath::Normalize(mag, scale, negative, sticky);
    } catch (const std::overflow_error&) {
        return std::nullopt;
    }
}

Decimal Decimal::Parse(std::string_view text) {
    auto v = TryParse(text);
    if (!v) throw std::invalid_argument("Input string was not in a correct format.");
    return *v;
}

std::string Decimal::ToString() const {
    char text[kMaxChars];
    return std::string(Format(text));
}

std::string_view Decimal::Format(char (&out)[kMaxChars]) const {
    // Digits from the end of the buffer backwards: the coefficient, a point after `scale_` of
    // them, and zeros up to it when the coefficient has fewer.
    std::size_t at = kMaxChars;
    U128 v = coefficient_;
    int written = 0;
    do {
        if (written == scale_ && scale_ > 0) out[--at] = '.';
        if (v <= UINT64_MAX) {
            // The usual amounts fit 64 bits, where a division is cheap.
            auto small = static_cast<std::uint64_t>(v);
            out[--at] = static_cast<char>('0' + small % 10);
            v = small / 10;
        } else {
            out[--at] = static_cast<char>('0' + static_cast<int>(v % 10));
            v /= 10;
        }
        ++written;
    } while (v != 0 || written <= scale_);
    if (IsNegative()) out[--at] = '-';
    return {out + at, kMaxChars - at};
}

std::string Decimal::ToString(int decimals) const {
    if (decimals < 0) decimals = 0;
    if (decimals > kMaxScale) decimals = kMaxScale;
    Decimal r = DecimalMath::Rescale(*this, decimals, DecimalMath::Rule::HalfAway);
    std::string digits = DigitsOf(r.coefficient_);
    // Pad to the requested places (the value may have fewer).
    const int extra = decimals - r.scale_;
    digits.append(static_cast<std::size_t>(extra), '0');
    if (decimals > 0) {
        if (digits.size() <= static_cast<std::size_t>(decimals)) {
            digits.insert(0, static_cast<std::size_t>(decimals) - digits.size() + 1, '0');
        }
        digits.insert(digits.size() - static_cast<std::size_t>(decimals), 1, '.');
    }
    return r.IsNegative() ? "-" + digits : digits;
}

double Decimal::ToDouble() const {
    const std::string s = ToString();
    double v = 0;
    std::from_chars(s.data(), s.data() + s.size(), v);
    return v;
}

float Decimal::ToFloat() const {
    const std::string s = ToString();
    float v = 0;
    std::from_chars(s.data(), s.data() + s.size(), v);
    return v;
}

int64_t Decimal::ToInt64() const {
    const Decimal t = Truncate(*this);
    const U128 limit = negative_ ? (U128(1) << 63) : (U128(1) << 63) - 1;
    if (t.coefficient_ > limit) throw std::overflow_error("Value was either too large or too small for an Int64.");
    return negative_ ? static_cast<int64_t>(U128(0) - t.coefficient_) : static_cast<int64_t>(t.coefficient_);
}

int32_t Decimal::ToInt32() const {
    const Decimal t = Truncate(*this);
    const U128 limit = negative_ ? (U128(1) << 31) : (U128(1) << 31) - 1;
    if (t.coefficient_ > limit) throw std::overflow_error("Value was either too large or too small for an Int32.");
    return static_cast<int32_t>(t.ToInt64());
}

Decimal Decimal::Round(const Decimal& value, int decimals, MidpointRounding mode) {
    if (decimals < 0 || decimals > kMaxScale) throw std::out_of_range("Rounding digits must be between 0 and 28.");
    return DecimalMath::Rescale(value, decimals,
                                mode == MidpointRounding::ToEven ? DecimalMath::Rule::HalfEven
                                                                 : DecimalMath::Rule::HalfAway);
}
Decimal Decimal::Truncate(const Decimal& value) { return DecimalMath::Rescale(value, 0, DecimalMath::Rule::TowardZero); }
Decimal Decimal::Floor(const Decimal& value) { return DecimalMath::Rescale(value, 0, DecimalMath::Rule::Floor); }
Decimal Decimal::Ceiling(const Decimal& value) { return DecimalMath::Rescale(value, 0, DecimalMath::Rule::Ceiling); }
Decimal Decimal::Abs(const Decimal& value) { return Decimal(value.coefficient_, value.scale_, false); }

Decimal Decimal::Normalized() const {
    U128 c = coefficient_;
    int s = scale_;
    while (s > 0 && c % 10 == 0) {
        c /= 10;
        --s;
    }
    return Decimal(c, s, negative_);
}

Decimal Decimal::operator-() const { return Decimal(coefficient_, scale_, !negative_); }

Decimal operator+(const Decimal& a, const Decimal& b) { return DecimalMath::AddSigned(a, b, false); }
Decimal operator-(const Decimal& a, const Decimal& b) { return DecimalMath::AddSigned(a, b, true); }
Decimal operator*(const Decimal& a, const Decimal& b) { return DecimalMath::Multiply(a, b); }
Decimal operator/(const Decimal& a, const Decimal& b) { return DecimalMath::Divide(a, b); }

int Decimal::Compare(const Decimal& a, const Decimal& b) {
    const bool na = a.IsNegative(), nb = b.IsNegative();
    if (na != nb) return na ? -1 : 1;
    const int scale = std::max(a.scale_, b.scale_);
    int c;
    if (const int apart = std::abs(a.scale_ - b.scale_); apart <= 9) {
        // Coefficients stay below 2^96 and 10^9 below 2^30: the scaled one fits 128 bits.
        static constexpr std::uint32_t kTens[] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000,
                                                  1000000000};
        const U128 x = a.coefficient_ * kTens[scale - a.scale_];
        const U128 y = b.coefficient_ * kTens[scale - b.scale_];
        c = x < y ? -1 : x > y ? 1 : 0;
    } else {
        c = U256::Cmp(ScaleUp(a.coefficient_, scale - a.scale_), ScaleUp(b.coefficient_, scale - b.scale_));
    }
    return na ? -c : c;
}

std::size_t Decimal::Hash() const {
    const Decimal n = Normalized();
    const std::size_t lo = std::hash<uint64_t>{}(static_cast<uint64_t>(n.coefficient_));
    const std::size_t hi = std::hash<uint64_t>{}(static_cast<uint64_t>(n.coefficient_ >> 64));
    return lo ^ (hi * 31) ^ (static_cast<std::size_t>(n.scale_) << 7) ^ (n.IsNegative() ? 0x9e3779b9u : 0u);
}

std::ostream& operator<<(std::ostream& out, const Decimal& value) { return out << value.ToString(); }

}  // namespace engine
