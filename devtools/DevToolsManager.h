#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class CardCreationManager;
class CardImageHandler;
class TwoDCardArtRenderer;
class TextAccessor;
namespace engine {
class GameObject;
class Image;
class InputField;
class Text;
}  // namespace engine

// The developer scene's workbench: prepares the catalogue and switches between the menu, the
// card editor and the set editor.
class DevToolsManager : public engine::Component {
public:
    enum class DevToolsState { CardCreation, SetCreation };

    std::shared_ptr<TextAccessor> textAccessor;
    engine::Ref<engine::GameObject> menuUI, setCreationUI, cardCreationUI, ownedCardsUI;
    DevToolsState state = DevToolsState::CardCreation;

    // The card editor's preview: the card's frame, art, power and ability pictures and its texts.
    struct Preview {
        engine::Ref<engine::Image> frame, art, power, ability;
        engine::Ref<TwoDCardArtRenderer> artFraming;  // scales and moves the preview's art
        engine::Ref<engine::Text> name, details;
        engine::Ref<engine::InputField> fieldName, fieldArtist, fieldFlavour;  // the editor's text fields
        engine::Ref<CardImageHandler> screenshotCard;  // the card face that image export captures
    } preview;
    engine::Ref<CardCreationManager> cardEditor;
    // Enabled while the set editor shows (it loads the sets each time).
    engine::Ref<engine::Component> setEditor;

    void Awake() override;
    void Initialize();
    void GoToMenu();
    void GoToCardCreation();
    void GoToSetCreation();
    void DisableAllUI();
    // Draws the edited card on the preview.
    void RenderPreview();
    void Update() override;
};
