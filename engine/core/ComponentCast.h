#pragma once
#include <cstddef>
#include <cstdint>
#include <limits>
#include <typeinfo>
#include <vector>

namespace engine {

class Component;

namespace detail {

// A dense number for each type a component lookup asks for, so its casts can be kept by index.
std::size_t NextLookupTypeIndex();
template <class T>
std::size_t LookupTypeIndex() {
    static const std::size_t index = NextLookupTypeIndex();
    return index;
}

// One concrete component type: for each looked-up type, whether it is a base and where that
// base sits in the object. Within one concrete type that offset never changes, so each pair
// is worked out once with dynamic_cast and then read from here.
struct ComponentType {
    static constexpr std::ptrdiff_t kUnknown = std::numeric_limits<std::ptrdiff_t>::min();
    static constexpr std::ptrdiff_t kNotABase = std::numeric_limits<std::ptrdiff_t>::max();
    const std::type_info* type = nullptr;
    std::vector<std::ptrdiff_t> casts;
    // Whether the type (or a base below Component) declares the per-frame steps; a component
    // whose type declares neither is never visited by the frame's passes.
    bool declaresUpdate = true;
    bool declaresLateUpdate = true;
};

// The record of a concrete component type (made on first use; main thread).
ComponentType* ComponentTypeOf(const std::type_info& type);

}  // namespace detail

// The component as a T (derived types match), or nullptr: dynamic_cast without its cost on the
// frame's lookups.
template <class T>
T* ComponentCast(Component* component);

}  // namespace engine
