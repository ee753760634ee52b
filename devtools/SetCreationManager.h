#pragma once
#include <memory>
#include <string>
#include <vector>

#include "devtools/CatalogueFiles.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/core/ObjectTemplate.h"
#include "game/core/types/CardTypes.h"

class DevToolsNotification;
class TextAccessor;
namespace engine {
class GameObject;
class Image;
class InputField;
class Sprite;
class Text;
}  // namespace engine
namespace MwButtons {
class SetEditorCard;
}

// The set editor of the developer scene: the catalogue's sets, each with a name, a symbol and its
// card slots, paged one at a time; cards in no set yet are listed beside them. A set the editor
// makes has 1 Rare, 4 Uncommon and 7 Common slots; a set read from the set list keeps the slots
// its cards need, with a warning when that is not the editor's rule. Saving writes the set list
// in the data folder.
class SetCreationManager : public engine::Component {
public:
    struct SetSymbol {
        std::string name;  // the icon's file name without its extension
        std::shared_ptr<engine::Sprite> image;
    };
    struct SetObject {
        std::string name;
        std::vector<engine::Ref<MwButtons::SetEditorCard>> rares, uncommons, commons;
        const SetSymbol* setSymbol = nullptr;
        std::int32_t id = -1;                 // its row's id in the set list, -1 for a new set
        std::vector<std::int32_t> fileCards;  // the cards in the row's own order, for a set read from it
        std::string LocalisedName() const;
    };

    static constexpr std::size_t raresPerSet = CatalogueFiles::kRaresPerSet;
    static constexpr std::size_t uncommonsPerSet = CatalogueFiles::kUncommonsPerSet;
    static constexpr std::size_t commonsPerSet = CatalogueFiles::kCommonsPerSet;

    engine::Ref<engine::Image> currentSetImage, backArrow, forwardArrow;
    engine::Ref<engine::GameObject> raresScrollArea, uncommonsScrollArea, commonsScrollArea;
    engine::Ref<DevToolsNotification> noti;
    engine::Ref<engine::GameObject> collectionScrollArea;
    // Makes one slot (with its SetEditorCard) under an area.
    ObjectTemplate setEditorCardTemplate;
    // Makes one entry of the list of cards in no set, under the list, showing the copy.
    std::function<engine::GameObject*(engine::GameObject* parent, const std::shared_ptr<Types::PhysicalCard>& copy)>
        collectionEntryTemplate;
    engine::Ref<engine::InputField> setName;
    engine::Ref<engine::Text> warning;  // why a set read from the file breaks the editor's rule
    std::vector<SetObject> setObjects;
    std::size_t currentSetIndex = 0;
    std::vector<SetSymbol> setSymbols;
    bool initialized = false;
    // The data folder: the set list and the "Set Icons" folder.
    std::string dataFolder;
    // The cards shown by the last RenderCardList.
    std::vector<std::shared_ptr<Types::Card>> listedCards;

    void OnEnable() override;
    void Initialize();
    void InitializeSetSymbols();
    bool TryToLoadSetsFromFile();
    void CreateNewSet();
    void AddNewSet();
    void SwitchSet(bool increase);
    void RemoveCurrentSet();
    void ToggleCurrentSetSymbol();
    void UpdateCurrentSetName(const std::string& text);
    // Checks every set and writes the set list; the message shown says how it went.
    std::string Save();
    void RenderCardList();
    bool SymbolInUse(const SetSymbol* symbol) const;
    void SetSetSymbol(SetObject& set, const SetSymbol* symbol);
    MwButtons::SetEditorCard& CreateCardTemplate(Types::CardRarity rarity, engine::GameObject* area);
    void DisableAllTemplates();
    void EnableCurrentSet();
    void ResetCardAreas();
    void DetermineColourOfArrows();
    void DetermineGridValuesForTemplates() {}
    static bool VerifyCards(const std::vector<engine::Ref<MwButtons::SetEditorCard>>& slots, std::vector<std::int32_t>& ids);
    void WriteSetsToJson(const std::vector<SetObject>&) {}

    SetObject* CurrentSet() { return currentSetIndex < setObjects.size() ? &setObjects[currentSetIndex] : nullptr; }
    // The warning for a set whose slots are not 1 Rare, 4 Uncommon and 7 Common (empty when they are).
    static std::string RuleWarning(const SetObject& set);

private:
    void Notify(const std::string& message);
    bool loading = false;
    void ShowSlots(const SetObject& set, bool on);
};
