#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class CustomerDialogue;
class TagManager;
namespace engine {
class GameObject;
}
namespace MwButtons {
class GenericUIButton;
class TagUIElement;
}  // namespace MwButtons

// The tag selection screen: a visitor offers a few tag packs drawn from the tag kinds, the player
// picks one and confirms, and the visitor's conversation goes on.
class SelectTagUi : public engine::Component {
public:
    std::vector<engine::Ref<MwButtons::TagUIElement>> tagElements;
    // One per tile: shown for the picked tile.
    std::vector<engine::Ref<engine::GameObject>> highlightElements;
    engine::Ref<MwButtons::GenericUIButton> ConfirmButton;
    engine::Ref<engine::GameObject> confirmButtonDisabledIndicator;
    engine::Ref<TagManager> tagManager;
    engine::Ref<CustomerDialogue> customerToReturnTo;
    // The picked tile; -1 until one is picked.
    std::int32_t highlightedTagIndex = -1;

    // The screen offers as many packs as it has tiles, each of another kind: it refuses to start
    // with more tiles than the shop has tag kinds.
    void Awake() override;

    CustomerDialogue* CustomerToReturnTo() const { return customerToReturnTo.Get(); }
    void SetCustomerToReturnTo(CustomerDialogue* customer);

    void PopulateTagsForSelection();
    void SelectTagElement(std::int32_t index);
    void ConfirmTagSelection();
};
