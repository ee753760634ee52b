#pragma once
#include <algorithm>
#include <array>
#include <cstddef>
#include <type_traits>
#include <utility>
#include <vector>

// The values of a game enumeration. C++ cannot list an enumeration's values, so each enumeration
// the helpers serve declares them once, next to its own declaration, at namespace scope:
//   GAME_ENUM_VALUES(Types::CardRarity, Common, Uncommon, Rare);
// names the values in any order; gaps in the numbering are fine. An enumeration whose values run
// 0 to N-1 can give its count instead:
//   GAME_ENUM_COUNT(Types::CardRarity, 3);
// Either way `EnumValues<E>::values` holds every value once, in ascending value order.
template <class E>
struct EnumValues;

namespace enum_helper_detail {
template <class E, std::size_t N>
constexpr std::array<E, N> Ascending(std::array<E, N> values) {
    std::sort(values.begin(), values.end());
    return values;
}

template <class E, std::size_t N>
constexpr bool AllDistinct(const std::array<E, N>& ascending) {
    return std::adjacent_find(ascending.begin(), ascending.end()) == ascending.end();
}

template <class E, int... I>
constexpr std::array<E, sizeof...(I)> FromZero(std::integer_sequence<int, I...>) {
    return {static_cast<E>(I)...};
}
}  // namespace enum_helper_detail

#define GAME_ENUM_VALUES(E, ...)                                                                    \
    template <>                                                                                     \
    struct EnumValues<E> {                                                                          \
        static_assert(std::is_enum_v<E>, "Argument is not an Enum");                                \
        static constexpr auto values = [] {                                                         \
            using enum E;                                                                           \
            return enum_helper_detail::Ascending(std::array{__VA_ARGS__});                          \
        }();                                                                                        \
        static_assert(enum_helper_detail::AllDistinct(values), "a value of " #E " is named twice"); \
    }

#define GAME_ENUM_COUNT(E, N)                                                                                 \
    template <>                                                                                               \
    struct EnumValues<E> {                                                                                    \
        static_assert(std::is_enum_v<E>, "Argument is not an Enum");                                          \
        static constexpr auto values = enum_helper_detail::FromZero<E>(std::make_integer_sequence<int, N>{}); \
    }

// The number of declared values of an enumeration.
template <class E>
struct EnumCount : std::integral_constant<int, static_cast<int>(EnumValues<E>::values.size())> {};

class EnumHelper {
public:
    // Every value of the enumeration, in ascending value order.
    template <class E>
    static std::vector<E> GetListOfEnumValues() {
        static_assert(std::is_enum_v<E>, "Argument is not an Enum");
        const auto& values = EnumValues<E>::values;
        return std::vector<E>(values.begin(), values.end());
    }

    // The value after `value` in ascending order; after the last comes the first, and a value
    // outside the enumeration gives the first.
    template <class E>
    static E Next(E value) {
        static_assert(std::is_enum_v<E>, "Argument is not an Enum");
        const auto& values = EnumValues<E>::values;
        auto it = std::find(values.begin(), values.end(), value);
        if (it == values.end() || ++it == values.end()) return values.front();
        return *it;
    }

    // Whether `value` is one of the enumeration's declared values (a number read from a file,
    // say, cast to the enumeration).
    template <class E>
    static bool IsDefined(E value) {
        static_assert(std::is_enum_v<E>, "Argument is not an Enum");
        const auto& values = EnumValues<E>::values;
        return std::binary_search(values.begin(), values.end(), value);
    }
};
