#include "game/events/BoosterDraftManager.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "game/cards/BoosterUtility.h"
#include "game/cards/CardLibraryManager.h"
#include "game/cards/InventoryManager.h"
#include "game/cards/MailManager.h"
#include "game/cards/SetReleaseManagers.h"
#include "game/core/LocalisationUtility.h"
#include "game/core/ManagerUtility.h"
#include "game/core/RandomUtility.h"
#include "game/core/TimerUtility.h"
#include "game/core/types/MarketTypes.h"
#include "game/dialogue/DialogueRunner.h"
#include "game/dialogue/DialogueUI.h"
#include "game/core/ShopDay.h"
#include "game/core/DaySummary.h"
#include "game/room/AmbientRotation.h"
#include "game/room/AudioManager.h"
#include "game/room/BasicTranslation.h"
#include "game/room/CustomerDialogue.h"
#include "game/room/NPCUtility.h"
#include "game/room/PhysicalBoosterHandler.h"
#include "game/room/RadioMusicManager.h"
#include "game/room/RoomStateManager.h"
#include "game/ui/CursorManager.h"
#include "game/ui/ScreenBlackoutManager.h"
#include "game/ui/UIElementAnimate.h"
#include "game/ui/UIStateManager.h"

namespace {
using UIStateType = UIStateManager::UIStateType;

std::int32_t Today() { return ShopDay::Current().currentTurn; }

void PlayGlobal(const char* sound) {
    if (auto* audio = ManagerUtility::FindManager<AudioManager>()) audio->PlayGlobalSound(sound);
}

BasicTranslation& SlideOf(engine::GameObject& object) {
    auto* slide = object.GetComponentInChildren<BasicTranslation>(true);
    if (!slide) throw std::logic_error("The draft object '" + object.name() + "' has no slide");
    return *slide;
}

// The index of the highest slot; the lowest index among equal highs.
std::size_t HighestSlot(const std::vector<std::int32_t>& slots) {
    return static_cast<std::size_t>(std::max_element(slots.begin(), slots.end()) - slots.begin());
}

const char* AbilityWord(std::size_t abilityId) {
    switch (abilityId) {
        case 0: return "Brainy";
        case 1: return "Brauny";
        case 2: return "Beautiful";
        default: return "";
    }
}
}  // namespace

bool BoosterDraftManager::IsBoosterDraftNight(std::int32_t day) const { return upcomingBoosterDraftTurn == day; }

void BoosterDraftManager::PostponeBoosterDraftNight() {
    if (upcomingBoosterDraftTurn != std::numeric_limits<std::int32_t>::min()) ++upcomingBoosterDraftTurn;
}

engine::Decimal BoosterDraftManager::BoosterDraftPrice() const {
    return CanGetBoosterDraftDiscount() ? DiscountBoosterDraftPrice() : DefaultBoosterDraftPrice();
}

bool BoosterDraftManager::CanGetBoosterDraftDiscount() const {
    return Today() - ManagerUtility::GetManager<SetReleaseManagers>()->GetPreviousSetReleaseDay() > 2;
}

std::shared_ptr<Types::Set> BoosterDraftManager::GetBoosterDraftSet() const {
    const auto* releases = ManagerUtility::GetManager<SetReleaseManagers>();
    if (CanGetBoosterDraftDiscount()) return releases->GetNextSetToRelease();
    const auto latest = releases->GetNLatestReleasedSets(1);
    return latest.empty() ? nullptr : latest.front();
}

bool BoosterDraftManager::CanCreateBoosterDraft() const {
    if (UpcomingBoosterDraftBooked()) return false;
    if (!ManagerUtility::GetManager<InventoryManager>()->CheckIfHaveEnoughBalance(BoosterDraftPrice())) return false;
    const auto set = GetBoosterDraftSet();
    if (!set || set->id == lastBoosterDraftSetId) return false;
    return ManagerUtility::GetManager<SetReleaseManagers>()->GetNextSetToRelease() != nullptr;
}

void BoosterDraftManager::CreateBoosterDraftForTurn(std::int32_t turn) {
    const auto set = GetBoosterDraftSet();
    ManagerUtility::GetManager<InventoryManager>()->SubtractBalance(BoosterDraftPrice(), false, true, true);
    upcomingBoosterDraftTurn = turn;
    if (set) lastBoosterDraftSetId = set->id;
}

bool BoosterDraftManager::UpcomingBoosterDraftBooked() const { return upcomingBoosterDraftTurn >= Today(); }

bool BoosterDraftManager::AlreadyBookedDraftForSet() const {
    const auto set = GetBoosterDraftSet();
    return !set || set->id == lastBoosterDraftSetId;
}

// ---------------------------------------------------------------------------------------------
// The night

void BoosterDraftManager::StartBoosterDraft() {
    if (auto* radio = ManagerUtility::FindManager<RadioMusicManager>()) radio->ToggleRadioFade(true);
    boosterDraftOccurred = true;
    lastNpcDialogueIndex = 0;
    nBoostersSelected = 0;
    boosterDraftState = BoosterDraftState::Start;
    boosterDraftOccurring = true;
    currentNpcs = GetNpcsForBoosterDraft();
    ManagerUtility::GetManager<RoomStateManager>()->SetUpRoomForBoosterDraft(currentNpcs);
    GenerateBoostersForDraft();
}

std::vector<BoosterDraftManager::NpcRef> BoosterDraftManager::GetNpcsForBoosterDraft() const {
    std::vector<NpcRef> roster = ManagerUtility::GetManager<NPCUtility>()->talkingNpcs;
    roster.erase(std::remove(roster.begin(), roster.end(), nullptr), roster.end());
    if (roster.size() < static_cast<std::size_t>(nGuests))
        throw std::logic_error("A booster draft needs " + std::to_string(nGuests) + " talking characters; the roster has " +
                               std::to_string(roster.size()));
    ListUtility::Shuffle(roster);
    std::stable_sort(roster.begin(), roster.end(), [](const NpcRef& a, const NpcRef& b) { return a->nHearts > b->nHearts; });
    roster.resize(static_cast<std::size_t>(nGuests));
    return roster;
}

void BoosterDraftManager::GenerateBoostersForDraft() {
    boostersForDraft.clear();
    hands.clear();
    DisableAllBoosterObjects();
    // The places slide off the table during a night; every night starts from where they stood first.
    if (homePositions.size() != boosterObjects.size()) {
        homePositions.clear();
        for (const auto& place : boosterObjects)
            homePositions.push_back(place.Get() ? place.Get()->transform()->localPosition() : engine::Vector3::zero());
    }
    for (std::size_t i = 0; i < boosterObjects.size(); ++i)
        if (engine::GameObject* object = boosterObjects[i].Get()) {
            if (auto* slide = object->GetComponentInChildren<BasicTranslation>(true)) slide->StopAnimation();
            object->transform()->SetLocalPosition(homePositions[i]);
        }
    std::size_t place = 0;
    const auto perRound = static_cast<std::int32_t>(currentNpcs.size()) + 1;
    for (std::int32_t round = 0; round < nRounds; ++round)
        for (std::int32_t i = 0; i < perRound; ++i) {
            auto booster = BoosterUtility::CreateBooster(upcomingBoosterDraftSet);
            // Boosters beyond the table's places are not laid out.
            if (place >= boosterObjects.size()) continue;
            engine::GameObject* object = boosterObjects[place++].Get();
            if (!object) continue;
            if (auto* view = object->GetComponentInChildren<PhysicalBoosterHandler>(true)) view->SetBooster(booster);
            object->SetActive(true);
            BoosterDraftBooster entry;
            entry.booster = booster;
            entry.boosterObject = object;
            entry.localisedPrompt = GeneratePromptForBooster(*booster);
            if (auto* handler = object->GetComponentInChildren<DraftBoosterHandler>(true))
                handler->tooltipText = entry.localisedPrompt;
            boostersForDraft.push_back(std::move(entry));
        }
    ToggleBoosterObjectColliders(false);
}

std::string BoosterDraftManager::GeneratePromptForBooster(const Types::Booster& booster) {
    // Seven colour slots as the colours are numbered; as many ability slots as the catalogue has
    // abilities, so that no ability id falls outside them.
    std::vector<std::int32_t> colours(7, 0);
    std::vector<std::int32_t> abilities(std::max<std::size_t>(CardLibraryManager::abilities.size(), 1), 0);
    for (const auto& copy : booster.cards) {
        if (!copy || !copy->card) continue;
        const auto colour = static_cast<std::size_t>(copy->card->colour);
        if (colour < colours.size()) ++colours[colour];
        if (const auto& ability = copy->card->ability; ability && ability->id >= 0) {
            const auto id = static_cast<std::size_t>(ability->id);
            if (id >= abilities.size()) abilities.resize(id + 1, 0);
            ++abilities[id];
        }
    }
    std::string word;
    const std::size_t colour = HighestSlot(colours);
    if (colours[colour] > 2)
        word = Types::EnumName(static_cast<Types::CardColour>(colour));
    else
        word = AbilityWord(HighestSlot(abilities));
    return LocalisationUtility::GetLocalisation("Feeling") + " " + (word.empty() ? word : LocalisationUtility::GetLocalisation(word));
}

void BoosterDraftManager::StartGuestDialogue(bool opening) {
    const auto i = static_cast<std::size_t>(lastNpcDialogueIndex);
    if (i >= currentNpcs.size() || i >= spawnedNpcs.size() || !spawnedNpcs[i].Get())
        throw std::logic_error("The draft table has no guest " + std::to_string(i));
    engine::GameObject* figure = spawnedNpcs[i].Get();
    auto* dialogue = figure->GetComponent<CustomerDialogue>();
    if (!dialogue) throw std::logic_error("The draft guest '" + currentNpcs[i]->name + "' has no dialogue");
    auto* runner = ManagerUtility::GetManager<DialogueRunner>();
    runner->ClearOldEvents();
    auto customer = std::make_shared<Types::CustomerInStore>();
    customer->npc = currentNpcs[i];
    customer->SetModel(figure);
    dialogue->SetUpCharacterForDialogue(customer, runner->GetComponent<DialogueUI>());
    if (opening)
        dialogue->StartBoosterStartDraftEvent();
    else
        dialogue->StartBoosterStartEndEvent();
    ++lastNpcDialogueIndex;
}

void BoosterDraftManager::NextBoosterDraftStep() {
    auto* ui = ManagerUtility::GetManager<UIStateManager>();
    auto* cursor = ManagerUtility::FindManager<CursorManager>();
    const engine::Ref<BoosterDraftManager> self(this);
    const auto nextStepSoon = [self] {
        TimerUtility::AddTimer(0.1f, [self] {
            if (BoosterDraftManager* d = self.Get()) d->SetupNextStepCallback();
        });
    };
    switch (boosterDraftState) {
        case BoosterDraftState::Start:
            if (auto* room = ManagerUtility::FindManager<RoomStateManager>())
                if (engine::GameObject* collider = room->boosterDraftCollider.Get()) collider->SetActive(false);
            StartGuestDialogue(true);
            if (lastNpcDialogueIndex >= static_cast<std::int32_t>(currentNpcs.size()))
                boosterDraftState = BoosterDraftState::SelectBooster;
            nextStepSoon();
            return;
        case BoosterDraftState::SelectBooster:
            ui->SwitchState(UIStateType::BoosterDraftSelectionState);
            if (cursor) {
                cursor->ToggleHandImage(true);
                cursor->ToggleMouseImage(false);
            }
            ToggleBoosterObjectColliders(true);
            return;
        case BoosterDraftState::OpenBooster: {
            auto listing = std::make_shared<Types::MarketplaceListing>();
            listing->booster = lastSelectedBooster;
            ManagerUtility::GetManager<MailManager>()->RenderLetterContents({listing});
            ui->SwitchState(UIStateType::OpenBoosterState);
            if (cursor) {
                cursor->ToggleHandImage(false);
                cursor->ToggleMouseImage(true);
            }
            ++nBoostersSelected;
            if (boostersForDraft.empty()) {
                boosterDraftState = BoosterDraftState::AfterBoostersOpened;
                lastNpcDialogueIndex = 0;
            } else {
                boosterDraftState = BoosterDraftState::SelectBooster;
            }
            SetupNextStepCallback();
            return;
        }
        case BoosterDraftState::AfterBoostersOpened:
            DisableAllBoosterObjects();
            StartGuestDialogue(false);
            if (lastNpcDialogueIndex >= static_cast<std::int32_t>(currentNpcs.size()))
                boosterDraftState = BoosterDraftState::EndDialoguesFinished;
            nextStepSoon();
            return;
        case BoosterDraftState::EndDialoguesFinished: {
            boosterDraftOccurring = false;
            DaySummary::Current().NextSummaryState(true);
            const engine::Ref<RoomStateManager> room(ManagerUtility::GetManager<RoomStateManager>());
            ManagerUtility::GetManager<ScreenBlackoutManager>()->AddHalfwayEvent([room] {
                if (RoomStateManager* r = room.Get()) r->ResetRoomForDay();
            });
            return;
        }
    }
}

void BoosterDraftManager::SetupNextStepCallback() {
    const engine::Ref<BoosterDraftManager> self(this);
    ManagerUtility::GetManager<UIStateManager>()->SetStateChangeCallback(
        {[self] {
            TimerUtility::AddTimer(0.000001f, [self] {
                if (BoosterDraftManager* d = self.Get()) d->NextBoosterDraftStep();
            });
        }},
        UIStateType::RoomState);
}

void BoosterDraftManager::BoosterSelected(engine::GameObject* boosterObject) {
    ToggleBoosterObjectColliders(false);
    const auto taken = std::find_if(boostersForDraft.begin(), boostersForDraft.end(),
                                    [boosterObject](const BoosterDraftBooster& b) { return b.boosterObject.Get() == boosterObject; });
    if (!boosterObject || taken == boostersForDraft.end()) return;
    lastSelectedBooster = taken->booster;
    boostersForDraft.erase(taken);

    const engine::Ref<BoosterDraftManager> self(this);
    const engine::Ref<engine::GameObject> playerBooster(boosterObject);
    boostersTravelling = 1;
    BasicTranslation& slide = SlideOf(*boosterObject);
    slide.onTranslationFinished.RemoveAllListeners();
    slide.onTranslationFinished.AddListener([self, playerBooster] {
        if (BoosterDraftManager* d = self.Get()) d->BoosterArrived(playerBooster.Get());
    });
    if (engine::Transform* point = playerRecievalPoint.Get()) slide.SetFinalPosition(point->localPosition());
    slide.StartForwardAnimation(0.0f);
    PlayGlobal("BoosterGrab");

    // The guests' picks, one each at random from what is left.
    std::vector<BoosterDraftBooster> picks;
    for (std::size_t i = 0; i < currentNpcs.size() && !boostersForDraft.empty(); ++i)
        picks.push_back(RandomUtility::PopRandomElementFromList(boostersForDraft));
    for (std::size_t i = 0; i < picks.size(); ++i) {
        const float r = RandomUtility::Range(-0.2f, -0.1f);
        engine::GameObject* booster = picks[i].boosterObject.Get();
        engine::Transform* point = i < otherRecievalPoints.size() ? otherRecievalPoints[i].Get() : nullptr;
        if (!booster || !point || !npcHand) {
            // Nowhere to carry it: it leaves the table at once.
            if (booster) booster->SetActive(false);
            continue;
        }
        engine::GameObject* parent = point->parent() ? point->parent()->gameObject() : nullptr;
        engine::GameObject* hand = npcHand(parent);
        hands.emplace_back(hand);
        hand->transform()->SetLocalPosition(point->localPosition());
        BasicTranslation& reach = SlideOf(*hand);
        reach.SetFinalPosition(booster->transform()->localPosition() + engine::Vector3(0, 0.2f, 0));
        const engine::Ref<engine::GameObject> handRef(hand), boosterRef(booster);
        const engine::Vector3 target = point->localPosition();
        reach.onTranslationFinished.AddListener([self, handRef, boosterRef, target] {
            BoosterDraftManager* d = self.Get();
            engine::GameObject* b = boosterRef.Get();
            if (!d || !b) return;
            BasicTranslation& back = SlideOf(*b);
            back.onTranslationFinished.RemoveAllListeners();
            back.onTranslationFinished.AddListener([self, boosterRef] {
                if (BoosterDraftManager* m = self.Get()) m->BoosterArrived(boosterRef.Get());
            });
            back.SetFinalPosition(target);
            d->StartMovingBoosterBack(handRef.Get(), b);
        });
        ++boostersTravelling;
        reach.StartForwardAnimation(r * static_cast<float>(i + 1) - 0.3f);
    }
}

void BoosterDraftManager::StartMovingBoosterBack(engine::GameObject* hand, engine::GameObject* booster) {
    if (!booster) return;
    if (hand) hand->transform()->SetParent(booster->transform(), true);
    SlideOf(*booster).StartForwardAnimation(0.0f);
    PlayGlobal("BoosterGrab");
}

void BoosterDraftManager::BoosterArrived(engine::GameObject* boosterObject) {
    if (boosterObject) {
        // The hand that carried it goes with it.
        for (const auto& hand : hands)
            if (engine::GameObject* h = hand.Get(); h && h->transform()->parent() == boosterObject->transform())
                engine::Destroy(h);
        boosterObject->SetActive(false);
    }
    if (--boostersTravelling > 0) return;
    boosterDraftState = BoosterDraftState::OpenBooster;
    NextBoosterDraftStep();
}

void BoosterDraftManager::OpenSelectedBooster() {
    boosterDraftState = BoosterDraftState::OpenBooster;
    NextBoosterDraftStep();
}

void BoosterDraftManager::RemoveBoosterFromSelection(BoosterDraftBooster& booster) {
    booster.selected = true;
    if (engine::GameObject* object = booster.boosterObject.Get()) object->SetActive(false);
}

void BoosterDraftManager::DisableAllBoosterObjects() {
    for (const auto& place : boosterObjects)
        if (engine::GameObject* object = place.Get()) object->SetActive(false);
}

void BoosterDraftManager::ToggleBoosterObjectColliders(bool toggle) {
    for (const auto& place : boosterObjects)
        if (engine::GameObject* object = place.Get())
            if (auto* box = object->GetComponentInChildren<engine::BoxCollider>(true)) box->SetEnabled(toggle);
}

// ---------------------------------------------------------------------------------------------

void DraftBoosterHandler::HandleFocusStart() {
    if (AmbientRotation* tilt = focusRotation.Get()) tilt->StartForwardRotation();
    PlayGlobal("BoosterTouch");
    if (CursorManager* cursor = cursorManager.Get())
        if (engine::GameObject* hand = cursor->handImage.Get())
            if (auto* animation = hand->GetComponent<UIElementAnimate>()) animation->StartAnimation();
}

void DraftBoosterHandler::HandleFocusEnd() {
    StopRotation();
    if (CursorManager* cursor = cursorManager.Get())
        if (engine::GameObject* hand = cursor->handImage.Get())
            if (auto* animation = hand->GetComponent<UIElementAnimate>()) {
                animation->StopAnimation();
                animation->ResetState();
            }
}

void DraftBoosterHandler::HandleSelection() {
    StopRotation();
    BoosterDraftManager* drafts = boosterDraftManager.Get();
    if (!drafts) drafts = ManagerUtility::GetManager<BoosterDraftManager>();
    // The place is the object the table's list holds: the one this handler sits on.
    drafts->BoosterSelected(gameObject());
}

void DraftBoosterHandler::StopRotation() {
    if (AmbientRotation* tilt = focusRotation.Get()) {
        tilt->StopRotation();
        tilt->ResetToDefault();
    }
}
