/*
 * Holds the sets under edit as slot objects in the scene, fills them from the set list and turns
 * them back into rows on saving. The slots of all sets exist at once in the same three scroll
 * areas, and paging only changes which set's slots are active. Symbols are loaded before sets,
 * because each set points into the symbol list. Which cards are free is never stored as a fact of
 * its own: it is worked out again from the slots of all sets, the hidden ones included.
 */
#include "devtools/SetCreationManager.h"

#include <algorithm>
#include <filesystem>
#include <stdexcept>

#include "devtools/CardCreationManager.h"
#include "devtools/SetEditorElements.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/cards/CardLibraryManager.h"
#include "game/core/LocalisationUtility.h"
#include "qblib/Utils/QBUtils.h"

using MwButtons::SetEditorCard;
using SlotList = std::vector<engine::Ref<SetEditorCard>>;

namespace {

// Arrow colours: white while there is a set to page to in that direction, grey at the end of the
// list.
const engine::Color kArrowOn = engine::Color::white();
const engine::Color kArrowOff(0.45f, 0.45f, 0.45f, 1.0f);

// Calls f on each slot of a set, rares first, then uncommons, then commons. A slot whose reference
// no longer resolves is skipped, so f never gets a null. The set is const here but its slots are
// not, which lets callers destroy or hide them.
template <class F>
void ForEachSlot(const SetCreationManager::SetObject& set, F&& f) {
    for (const SlotList* slots : {&set.rares, &set.uncommons, &set.commons})
        for (const auto& slot : *slots)
            if (SetEditorCard* s = slot.Get()) f(*s);
}

// The slots' cards as the set list stores them: none for an empty slot.
std::vector<std::optional<std::int32_t>> Ids(const SlotList& slots) {
    // One entry per slot in slot order, so the result is as long as the slot list and a gap stays
    // at its place. A slot that is gone counts as empty.
    std::vector<std::optional<std::int32_t>> ids;
    for (const auto& slot : slots) {
        const SetEditorCard* s = slot.Get();
        if (s && s->Holds()) ids.emplace_back(s->HeldCard()->id);
        else ids.emplace_back();
    }
    return ids;
}

}  // namespace

// The stored name serves as the lookup key; the set itself keeps the key, not the translated text.
std::string SetCreationManager::SetObject::LocalisedName() const { return LocalisationUtility::GetLocalisedString(name); }

// The symbols must come first: loading matches each row's symbol name against them, and a new set
// takes its symbol from them.
void SetCreationManager::OnEnable() {
    InitializeSetSymbols();
    Initialize();
    initialized = true;
}

// A list that cannot be read or has no rows leaves the editor with one new, empty set.
void SetCreationManager::Initialize() {
    if (!TryToLoadSetsFromFile()) CreateNewSet();
}

// Sets keep pointers to the elements of setSymbols, so this may run only when the sets are about
// to be rebuilt, as OnEnable does. Refilling the list at another time would leave those pointers
// dangling.
void SetCreationManager::InitializeSetSymbols() {
    setSymbols.clear();
    // With the error code, a missing icon folder yields no symbols instead of an exception; sets
    // then have a null symbol.
    std::error_code ec;
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(dataFolder) / "Set Icons", ec))
        if (entry.is_regular_file(ec)) files.push_back(entry.path().filename());
    // The folder's listing order is the file system's; the names' order is the same everywhere.
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
        const std::string name = file.string();
        // Four characters are cut as the extension, so "Fire.png" becomes "Fire". A name of four
        // characters or fewer would leave nothing and is skipped, as are the .meta files.
        if (name.find(".meta") != std::string::npos || name.size() <= 4) continue;
        SetSymbol symbol;
        symbol.name = name.substr(0, name.size() - 4);
        symbol.image = QBUtils::LoadAssetSync<engine::Sprite>("Set Icons/" + symbol.name);
        setSymbols.push_back(std::move(symbol));
    }
}

// Replaces all sets with those of the set list and shows the last one. Returns false when reading
// fails or the list has no rows, which makes Initialize create a new set.
bool SetCreationManager::TryToLoadSetsFromFile() {
    // Slots of an earlier opening go with their sets.
    for (const auto& set : setObjects) ForEachSlot(set, [](SetEditorCard& s) { engine::Destroy(s.gameObject()); });
    setObjects.clear();
    std::vector<Types::SetJson> rows;
    try {
        rows = CatalogueFiles::ReadSetRows(dataFolder);
    } catch (const std::exception& e) {
        Notify(std::string("The set list could not be read: ") + e.what());
        return false;
    }
    // The list is drawn once, after every set is in its slots.
    loading = true;
    for (const auto& row : rows) {
        // The slots the row's cards need, never fewer than a new set has.
        std::vector<std::shared_ptr<Types::Card>> cards;
        // Indexed by the rarity's value: 0 Common, 1 Uncommon, 2 Rare. The arrays lists, rule and
        // next below use the same order.
        std::size_t need[3] = {0, 0, 0};
        // Ids the library does not know get no slot, but they stay in fileCards, which is passed
        // on when saving.
        for (std::int32_t id : row.cards)
            if (auto card = CardLibraryManager::GetCardById(id)) {
                cards.push_back(card);
                ++need[static_cast<int>(card->rarity)];
            }
        SetObject set;
        set.name = row.name;
        set.id = row.id;
        set.fileCards = row.cards;
        // A symbol name with no matching icon leaves the set without a symbol.
        for (const auto& symbol : setSymbols)
            if (symbol.name == row.symbol) {
                set.setSymbol = &symbol;
                break;
            }
        const auto rarityOf = [](int r) { return static_cast<Types::CardRarity>(r); };
        SlotList* lists[3] = {&set.commons, &set.uncommons, &set.rares};
        const std::size_t rule[3] = {commonsPerSet, uncommonsPerSet, raresPerSet};
        for (int r : {2, 1, 0})
            for (std::size_t i = 0; i < std::max(rule[r], need[r]); ++i)
                lists[r]->emplace_back(&CreateCardTemplate(rarityOf(r), r == 2   ? raresScrollArea.Get()
                                                                         : r == 1 ? uncommonsScrollArea.Get()
                                                                                  : commonsScrollArea.Get()));
        // The next free slot of each rarity. It cannot run past the list, since at least need[r]
        // slots were made from the same cards.
        std::size_t next[3] = {0, 0, 0};
        for (const auto& card : cards) {
            const int r = static_cast<int>(card->rarity);
            auto copy = std::make_shared<Types::PhysicalCard>();
            copy->card = card;
            copy->condition = Types::CardCondition::Mint;
            if (SetEditorCard* slot = (*lists[r])[next[r]++].Get()) slot->SetCard(copy);
        }
        // The lists array points into the local set, so all slots must be filled before the set is
        // moved away.
        setObjects.push_back(std::move(set));
    }
    loading = false;
    currentSetIndex = setObjects.empty() ? 0 : setObjects.size() - 1;
    // The slots of every set were just created under shared areas, so all are hidden before the
    // current set's are shown.
    DisableAllTemplates();
    EnableCurrentSet();
    RenderCardList();
    return !rows.empty();
}

// Starts over with a single empty set; the old slots are destroyed first, since clearing the list
// only drops the references to them.
void SetCreationManager::CreateNewSet() {
    for (const auto& set : setObjects) ForEachSlot(set, [](SetEditorCard& s) { engine::Destroy(s.gameObject()); });
    setObjects.clear();
    AddNewSet();
    RenderCardList();
}

// Appends an empty set with the first symbol no other set uses, or none when all are taken, and
// makes it current. The free card list needs no redraw here, as empty slots hold nothing.
void SetCreationManager::AddNewSet() {
    SetObject set;
    for (const auto& symbol : setSymbols)
        if (!SymbolInUse(&symbol)) {
            set.setSymbol = &symbol;
            break;
        }
    // Hides the other sets' slots before the new ones are made in the same areas.
    ResetCardAreas();
    for (std::size_t i = 0; i < raresPerSet; ++i) set.rares.emplace_back(&CreateCardTemplate(Types::CardRarity::Rare, raresScrollArea.Get()));
    for (std::size_t i = 0; i < uncommonsPerSet; ++i)
        set.uncommons.emplace_back(&CreateCardTemplate(Types::CardRarity::Uncommon, uncommonsScrollArea.Get()));
    for (std::size_t i = 0; i < commonsPerSet; ++i)
        set.commons.emplace_back(&CreateCardTemplate(Types::CardRarity::Common, commonsScrollArea.Get()));
    setObjects.push_back(std::move(set));
    currentSetIndex = setObjects.size() - 1;
    SetSetSymbol(setObjects.back(), setObjects.back().setSymbol);
    if (auto* field = setName.Get()) field->SetTextWithoutNotify("");
    if (auto* text = warning.Get()) text->SetText("");
    DetermineColourOfArrows();
}

void SetCreationManager::SwitchSet(bool increase) {
    // Paging stops at both ends and does not wrap: with 3 sets, going forward from index 2 gives 3
    // >= 3 and does nothing.
    if (increase ? currentSetIndex + 1 >= setObjects.size() : currentSetIndex == 0) return;
    currentSetIndex = increase ? currentSetIndex + 1 : currentSetIndex - 1;
    DisableAllTemplates();
    EnableCurrentSet();
}

// Removes the current set and shows its predecessor, or, when the first was removed, the set that
// moves up to index 0. The editor is never left without a set.
void SetCreationManager::RemoveCurrentSet() {
    SetObject* set = CurrentSet();
    if (!set) return;
    ForEachSlot(*set, [](SetEditorCard& s) { engine::Destroy(s.gameObject()); });
    if (currentSetIndex == 0) {
        if (setObjects.size() == 1) {
            // The slots were destroyed above; clearing first keeps CreateNewSet from walking them
            // again.
            setObjects.clear();
            CreateNewSet();
            return;
        }
        setObjects.erase(setObjects.begin());
    } else {
        setObjects.erase(setObjects.begin() + static_cast<std::ptrdiff_t>(currentSetIndex));
        --currentSetIndex;
    }
    DisableAllTemplates();
    EnableCurrentSet();
}

// Moves on to the next symbol that no set uses, wrapping round; nothing changes when there is
// none.
void SetCreationManager::ToggleCurrentSetSymbol() {
    SetObject* set = CurrentSet();
    if (!set || setSymbols.empty()) return;
    std::size_t at = 0;
    for (std::size_t i = 0; i < setSymbols.size(); ++i)
        if (&setSymbols[i] == set->setSymbol) at = i;
    // With a symbol, the steps stop short of coming back to it: at 3 of 5, they try 4, 0, 1, 2.
    // Without one, at is 0 and one more step is made, so 1, 2, 3, 4 and finally 0 are tried.
    for (std::size_t step = 1; step < setSymbols.size() + (set->setSymbol ? 0 : 1); ++step) {
        const SetSymbol* candidate = &setSymbols[(at + step) % setSymbols.size()];
        if (!SymbolInUse(candidate)) {
            SetSetSymbol(*set, candidate);
            return;
        }
    }
}

void SetCreationManager::UpdateCurrentSetName(const std::string& text) {
    if (SetObject* set = CurrentSet()) set->name = text;
}

// Turns the slots into edited sets, has them checked and merged with the rows now on disk, and
// writes the result only if that succeeds. The message is both shown and returned.
std::string SetCreationManager::Save() {
    std::vector<CatalogueFiles::EditedSet> edited;
    for (const auto& set : setObjects) {
        CatalogueFiles::EditedSet e;
        e.name = set.name;
        e.symbol = set.setSymbol ? set.setSymbol->name : std::string();
        e.rares = Ids(set.rares);
        e.uncommons = Ids(set.uncommons);
        e.commons = Ids(set.commons);
        // Only sets read from the list have an id of 0 or more.
        e.fromFile = set.id >= 0;
        e.fileCards = set.fileCards;
        edited.push_back(std::move(e));
    }
    std::string message;
    try {
        const auto result = CatalogueFiles::MakeSetRows(edited, CatalogueFiles::ReadSetRows(dataFolder));
        message = result.message;
        // This exact text is the sign of success, so the wording in CatalogueFiles and here must
        // change together.
        if (message == "SAVED!") CatalogueFiles::SaveSets(result.rows, dataFolder);
    } catch (const std::exception& e) {
        message = std::string("Not saved: ") + e.what();
    }
    Notify(message);
    return message;
}

// Rebuilds the list of free cards: the whole library less the cards held in any set's slots.
// listedCards is brought up to date even when there is no list object or entry template to draw
// with.
void SetCreationManager::RenderCardList() {
    if (loading) return;
    std::vector<std::int32_t> held;
    for (const auto& set : setObjects)
        ForEachSlot(set, [&](SetEditorCard& s) {
            if (s.Holds()) held.push_back(s.HeldCard()->id);
        });
    listedCards.clear();
    for (const auto& card : CardLibraryManager::GetAllCards())
        if (std::find(held.begin(), held.end(), card->id) == held.end()) listedCards.push_back(card);
    engine::GameObject* list = collectionScrollArea.Get();
    if (!list || !collectionEntryTemplate) return;
    // At once: the new entries take the places of the old ones.
    while (!list->children().empty()) engine::DestroyImmediate(list->children().back().get());
    for (const auto& card : listedCards) {
        auto copy = std::make_shared<Types::PhysicalCard>();
        copy->card = card;
        copy->condition = Types::CardCondition::Mint;
        collectionEntryTemplate(list, copy);
    }
}

// Compares addresses, not names, and counts the current set too.
bool SetCreationManager::SymbolInUse(const SetSymbol* symbol) const {
    return std::any_of(setObjects.begin(), setObjects.end(), [&](const SetObject& s) { return s.setSymbol == symbol; });
}

// The image on screen belongs to the current set, so pass only the set being shown. Without a
// symbol the image is switched off.
void SetCreationManager::SetSetSymbol(SetObject& set, const SetSymbol* symbol) {
    set.setSymbol = symbol;
    if (auto* image = currentSetImage.Get()) {
        image->sprite = symbol ? symbol->image : nullptr;
        image->SetEnabled(symbol != nullptr);
    }
}

// Makes an empty slot under the area. Rarity and manager are set before anything uses them:
// HandleAwake builds the hint from the rarity, and SetCard later calls the manager.
SetEditorCard& SetCreationManager::CreateCardTemplate(Types::CardRarity rarity, engine::GameObject* area) {
    engine::GameObject* object = setEditorCardTemplate(area);
    auto* slot = object->GetComponent<SetEditorCard>();
    if (!slot) throw std::logic_error("the set editor's slot template has no SetEditorCard");
    slot->rarity = rarity;
    slot->manager = this;
    slot->HandleAwake();  // the hint of its rarity
    // A hidden card image is what marks a slot as empty.
    if (auto* shown = slot->cardImage.Get()) shown->SetActive(false);
    if (auto* hint = slot->dragText.Get()) hint->SetActive(true);
    object->transform()->SetLocalScale({0.72f, 0.72f, 0.72f});
    return *slot;
}

void SetCreationManager::DisableAllTemplates() {
    for (const auto& set : setObjects) ShowSlots(set, false);
}

// Switches the slot objects themselves and leaves the card image flag inside each one alone, so a
// hidden set keeps its cards.
void SetCreationManager::ShowSlots(const SetObject& set, bool on) {
    ForEachSlot(set, [on](SetEditorCard& s) { s.gameObject()->SetActive(on); });
}

// Shows the current set's slots and refreshes name, arrows, symbol and warning. It does not hide
// other sets; callers run DisableAllTemplates first.
void SetCreationManager::EnableCurrentSet() {
    SetObject* set = CurrentSet();
    if (!set) return;
    ShowSlots(*set, true);
    // Set without notifying, so that displaying the translated name does not count as the user's
    // edit.
    if (auto* field = setName.Get()) field->SetTextWithoutNotify(set->LocalisedName());
    DetermineGridValuesForTemplates();
    DetermineColourOfArrows();
    SetSetSymbol(*set, set->setSymbol);
    if (auto* text = warning.Get()) text->SetText(RuleWarning(*set));
}

void SetCreationManager::ResetCardAreas() {
    DisableAllTemplates();
    DetermineGridValuesForTemplates();
}

// Must follow each change of the index or the number of sets. With a single set both arrows are
// grey.
void SetCreationManager::DetermineColourOfArrows() {
    if (auto* back = backArrow.Get()) back->color = currentSetIndex > 0 ? kArrowOn : kArrowOff;
    if (auto* forward = forwardArrow.Get()) forward->color = currentSetIndex + 1 < setObjects.size() ? kArrowOn : kArrowOff;
}

// Appends the held ids and stops at the first empty slot; on false, ids keeps those added up to
// there.
bool SetCreationManager::VerifyCards(const SlotList& slots, std::vector<std::int32_t>& ids) {
    for (const auto& slot : slots) {
        const SetEditorCard* s = slot.Get();
        if (!s || !s->Holds()) return false;
        ids.push_back(s->HeldCard()->id);
    }
    return true;
}

// Counts slots, not cards: a file set with too few cards is topped up to the usual slots and gives
// no warning, while one with 5 uncommons does.
std::string SetCreationManager::RuleWarning(const SetObject& set) {
    if (set.rares.size() == raresPerSet && set.uncommons.size() == uncommonsPerSet && set.commons.size() == commonsPerSet)
        return {};
    return "This set has " + std::to_string(set.rares.size()) + " Rare, " + std::to_string(set.uncommons.size()) +
           " Uncommon and " + std::to_string(set.commons.size()) + " Common slots; a new set has 1, 4 and 7";
}

void SetCreationManager::Notify(const std::string& message) {
    if (auto* n = noti.Get()) n->SetNotificationText(message);
}
