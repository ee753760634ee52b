#include "engine/core/ComponentCast.h"

#include <memory>
#include <typeindex>
#include <unordered_map>

namespace engine::detail {

std::size_t NextLookupTypeIndex() {
    static std::size_t next = 0;
    return next++;
}

ComponentType* ComponentTypeOf(const std::type_info& type) {
    static std::unordered_map<std::type_index, std::unique_ptr<ComponentType>> types;
    auto& slot = types[std::type_index(type)];
    if (!slot) {
        slot = std::make_unique<ComponentType>();
        slot->type = &type;
    }
    return slot.get();
}

}  // namespace engine::detail
