/*
 * Carries a visitor's conversation from the choice of an event to its consequences. A template is
 * picked by story progress or at random, then loaded: its variables get concrete values, one
 * script is chosen and options the player cannot pay for are marked. The loaded event is kept as
 * shared state, and the later steps read it to start the runner, change hearts, move money, cards
 * and reputation, and trigger the special event at the end. Loading must therefore come before
 * starting, and the outcomes refer to whichever event was loaded last.
 */
#include "game/room/CustomerDialogue.h"

#include <algorithm>
#include <cctype>
#include <functional>
#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "game/cards/InventoryManager.h"
#include "game/cards/LegendaryCardManager.h"
#include "game/cards/SetReleaseManagers.h"
#include "game/core/EnvironmentUtility.h"
#include "game/core/LocalisationUtility.h"
#include "game/core/ManagerUtility.h"
#include "game/core/RandomUtility.h"
#include "game/dialogue/DialogueRunner.h"
#include "game/dialogue/DialogueUI.h"
#include "game/dialogue/YarnProgram.h"
#include "game/dialogue/YarnUtility.h"
#include "game/events/BountyBoard.h"
#include "game/events/ClaimDecorationButton.h"
#include "game/events/DeckComparisonManager.h"
#include "game/events/GoalManager.h"
#include "game/events/PhoneManager.h"
#include "game/events/WeeklyGoalCreator.h"
#include "game/core/ShopDay.h"
#include "game/core/DaySummary.h"
#include "game/core/WeekManager.h"
#include "game/market/CardPriceManager.h"
#include "game/ui/BasicScaleAnimate.h"
#include "game/room/DecorationManager.h"
#include "game/room/RodedoveManager.h"
#include "game/room/RoomStateManager.h"
#include "game/room/ZeridodaHumanManager.h"
#include "game/room/ZeridodaTransformationManager.h"
#include "game/shop/BargainBinManager.h"
#include "game/shop/CustomerElements.h"
#include "game/shop/CustomerManager.h"
#include "game/shop/ReputationManager.h"
#include "game/shop/SelectTagUi.h"
#include "game/ui/ScreenBlackoutManager.h"
#include "game/ui/UIStateManager.h"

namespace {
using Type = CastRecords::DialogueVariableType;
using UiState = UIStateManager::UIStateType;

// The unsigned char parameter matters: std::tolower has undefined behaviour for negative values,
// which a plain char can hold for non-ASCII bytes.
std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

bool IsMoney(Type type) { return type == Type::MoneyFixed || type == Type::MoneyRangeOfMarketPrice; }

bool Listed(const std::vector<std::int32_t>& list, std::int32_t value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

// Keeping the list free of repeats lets its size be compared with the number of events when
// deciding whether all are used up.
void ListOnce(std::vector<std::int32_t>& list, std::int32_t value) {
    if (!Listed(list, value)) list.push_back(value);
}

bool AsksForPlayersCard(const CastRecords::DialogueEventTemplate& event) {
    return std::any_of(event.dialogueVariables.begin(), event.dialogueVariables.end(),
                       [](const auto& v) { return v && v->cardFromPlayersInventory; });
}

// Throws instead of returning null, so callers use the result without a check. A misspelt variable
// name in an outcome therefore stops at once, with the conversation and the name in the message.
std::shared_ptr<CastRecords::DialogueVariable> VariableNamed(const CastRecords::DialogueEvent& event,
                                                             const std::string& name) {
    for (const auto& v : event.dialogueVariables)
        if (v && v->variableName == name) return v;
    throw std::runtime_error("The conversation " + event.startingNode + " has no variable " + name);
}

std::int32_t WholeReputation(const engine::Decimal& amount) {
    return static_cast<std::int32_t>(amount.ToFloat());  // truncated towards zero
}
}  // namespace

// Both links may be null: the code here tests the customer and the dialogue UI before using them.
void CustomerDialogue::SetUpCharacterForDialogue(std::shared_ptr<Types::CustomerInStore> customerToSet, DialogueUI* ui) {
    customer = std::move(customerToSet);
    dialogueUi = engine::Ref<DialogueUI>(ui);
}

// ---- choosing events ----

CustomerDialogue::TemplateRef CustomerDialogue::GetNextFlavourEvent(CastRecords::NPC& npc) {
    // Reads the visitor's place in the flavour list without moving it on, apart from the skip
    // below. Once the place is past the end, the last event repeats; an empty list gives null.
    if (flavourEvents.empty()) return nullptr;
    const auto last = static_cast<std::int32_t>(flavourEvents.size()) - 1;
    if (npc.lastFlavourTextIndex > last) return flavourEvents.back();
    std::int32_t index = npc.lastFlavourTextIndex;
    if (npc.name.find("Divize") != std::string::npos) {
        const RodedoveManager* bird = ManagerUtility::FindManager<RodedoveManager>();
        // While the bird is away, places 3 and 5 are passed over, so 3 becomes 4 and 5 becomes 6.
        // The new place is written back to the visitor, so later calls continue from there.
        if (bird && !bird->birdInStore && (index == 3 || index == 5)) {
            ++index;
            npc.lastFlavourTextIndex = index;
        }
    }
    // The skip can push the place past the end, so the limit is tested a second time here.
    return index > last ? flavourEvents.back() : flavourEvents[static_cast<std::size_t>(index)];
}

// Picks the next event in order of priority: a forced debug event, then the legendary trade, then
// a random unused event. The index list holds positions in potentialEvents and is updated with the
// choice. Callers must be ready for null, which means nothing suitable is left.
CustomerDialogue::TemplateRef CustomerDialogue::GetCustomerEventTemplate(
    std::vector<std::int32_t>& previouslyChosenIndexes, const CastRecords::NPC& npc) {
    // A negative forced index counts as 0.
    if (MwUtilities::EnvironmentUtility::IsDebug() && debugDialogue)
        return GetCustomerEventTemplate(static_cast<std::size_t>(std::max(forceEventIndex, 0)));
    // If no specific event offers a legendary card, the search falls through to the ordinary
    // random choice.
    if (ForcingLegendaryTradeEvent(npc)) {
        for (const auto& e : specificEvents)
            if (e && std::any_of(e->dialogueVariables.begin(), e->dialogueVariables.end(),
                                 [](const auto& v) { return v && v->legendaryCard; }))
                return e;
    }
    std::vector<TemplateRef> possible = potentialEvents;
    // The shop-wide list, unless every event is used or out of reach: then a fresh list serves
    // this choice alone and the shop-wide one is left as it is (the caller starts it anew).
    std::vector<std::int32_t> fresh;
    std::vector<std::int32_t>* indexes = &previouslyChosenIndexes;
    RemoveUnfavourableAndImpossibleEvents(*indexes, possible);
    // The list now holds used events as well as those out of reach. With five events, three used
    // and two out of reach, 5 >= 5 switches to the fresh list, which gets just the two out of
    // reach, and the three used ones can be drawn again.
    if (indexes->size() >= possible.size()) {
        indexes = &fresh;
        RemoveUnfavourableAndImpossibleEvents(*indexes, possible);
    }
    std::vector<std::int32_t> order = *indexes;
    // Erasing from the highest position down keeps the lower positions valid. With events 0 to 4
    // and the list {1, 3}, 3 goes first and then 1, leaving 0, 2 and 4. Repeats must be dropped
    // first, or the second erase would remove a neighbour that had moved into the gap.
    std::sort(order.begin(), order.end(), std::greater<>());
    order.erase(std::unique(order.begin(), order.end()), order.end());
    for (std::int32_t i : order)
        if (i >= 0 && static_cast<std::size_t>(i) < possible.size()) possible.erase(possible.begin() + i);
    if (possible.empty()) {
        engine::Log::Warning(gameObject()->name() + " has no conversation the player can take part in now");
        return nullptr;
    }
    TemplateRef chosen = RandomUtility::PopRandomElementFromList(possible);
    // The position is looked up in potentialEvents because the working copy has shrunk and its
    // positions no longer match the list's.
    const auto at = std::find(potentialEvents.begin(), potentialEvents.end(), chosen);
    ListOnce(*indexes, static_cast<std::int32_t>(at - potentialEvents.begin()));
    return chosen;
}

// Adds events the player cannot take part in to the same list as the used ones, so the caller
// filters both in one pass. The positions refer to the vector passed in, so it must still have the
// order and length of potentialEvents.
void CustomerDialogue::RemoveUnfavourableAndImpossibleEvents(std::vector<std::int32_t>& previouslyChosenIndexes,
                                                             const std::vector<TemplateRef>& possiblePotentialEvents) {
    const InventoryManager* inventory = ManagerUtility::GetManager<InventoryManager>();
    const bool noCards = inventory->GetPlayerCards().empty();
    const bool poor = inventory->GetBalance() < engine::Decimal(3);
    for (std::size_t i = 0; i < possiblePotentialEvents.size(); ++i) {
        const auto& event = possiblePotentialEvents[i];
        if (!event) continue;
        // Two cases rule an event out: it needs a card from the player, who has none, or its
        // starting node contains "Buy" (case matters) while the balance is under 3. A balance of
        // exactly 3 is enough.
        const bool out =
            (noCards && AsksForPlayersCard(*event)) || (poor && event->startingNode.find("Buy") != std::string::npos);
        if (out) ListOnce(previouslyChosenIndexes, static_cast<std::int32_t>(i));
    }
}

// The trade is forced when all conditions hold: a matching visitor name, at least five completed
// trades, a player card priced at 50 or more, and a legendary card of this kind that exists and is
// still locked. The name test comes first, so other visitors cost no inventory or price lookups.
bool CustomerDialogue::ForcingLegendaryTradeEvent(const CastRecords::NPC& npc) {
    if (npc.name.find("Vuv") == std::string::npos) return false;
    const LegendaryCardManager* legendaries = ManagerUtility::GetManager<LegendaryCardManager>();
    if (legendaries->tradesCompleted <= 4) return false;
    const auto cards = ManagerUtility::GetManager<InventoryManager>()->GetPlayerCards();
    const bool valuable = std::any_of(cards.begin(), cards.end(), [](const auto& c) {
        return c && CardPriceManager::GetCardPrice(c) >= engine::Decimal(50);
    });
    if (!valuable) return false;
    const auto legendary = legendaries->GetLegendary(Types::LegendaryCardUnlock::MakeLotsOfTradesAndHaveAValuableCard);
    return legendary && !legendary->unlocked;
}

// ---- running events ----

void CustomerDialogue::LoadEvent(const std::shared_ptr<DialogueEventTemplate>& selectedEventTemplate) {
    if (!selectedEventTemplate) throw std::invalid_argument("CustomerDialogue::LoadEvent needs an event");
    loadedTemplate = selectedEventTemplate;
    const DialogueEventTemplate& t = *selectedEventTemplate;
    auto event = std::make_shared<DialogueEvent>();
    event->dialogueEndSpecialEvent = t.dialogueEndSpecialEvent;
    event->startingNode = t.startingNode;
    event->outcomes = t.outcomes;
    selectedDialogueEvent = event;
    // This must run before the option check, which looks up the outcomes' amounts in the new
    // event's variables; until this call the event has none.
    const DialogueTextVariables variables =
        YarnUtility::SolidifyEventVariables(t, *event, *ManagerUtility::GetManager<InventoryManager>());
    if (t.potentialYarnScripts.empty())
        throw std::runtime_error("No Yarn scripts found for event with starting node " + t.startingNode);
    // One script is drawn at random, and the same one goes to the option check, the dialogue UI
    // and the runner. Drawing again for any of them could mark options of a different script.
    const auto program = RandomUtility::SelectRandomElementFromList(t.potentialYarnScripts);
    CheckForImpossibleOptions(*program, *event);
    if (DialogueUI* ui = dialogueUi.Get()) ui->AnalyseNodes(*program);
    ManagerUtility::GetManager<DialogueRunner>()->Add(program, t.startingNode, &variables, t.script.lock());
}

// Needs an earlier LoadEvent and throws without one. The title is empty when there is no customer
// or no NPC behind it, and the animation stays null when the sprite pivot or its animation is
// absent.
void CustomerDialogue::StartDialogue() {
    if (!selectedDialogueEvent) throw std::logic_error("CustomerDialogue::StartDialogue: no event was loaded");
    const std::string title = customer && customer->npc ? customer->npc->name : std::string();
    BasicScaleAnimate* bop = nullptr;
    if (engine::GameObject* pivot = spritePivot.Get()) bop = pivot->GetComponentInChildren<BasicScaleAnimate>(true);
    ManagerUtility::GetManager<DialogueRunner>()->StartDialogue(selectedDialogueEvent->startingNode, this, title,
                                                                UiState::DialogueState, nullptr, bop);
}

// Loads and starts the first specific event with this exact starting node. An unknown node throws,
// so names passed here must match the visitor's data.
void CustomerDialogue::StartSpecificEvent(const std::string& startingNode) {
    for (const auto& e : specificEvents) {
        if (!e || e->startingNode != startingNode) continue;
        LoadEvent(e);
        StartDialogue();
        return;
    }
    throw std::runtime_error("No specific event found with starting node " + startingNode);
}

// Plays the first event of the draft opening list; further entries are not read here. An empty
// list or a null first entry throws before anything is loaded.
void CustomerDialogue::StartBoosterStartDraftEvent() {
    if (boosterDraftStartEvents.empty() || !boosterDraftStartEvents.front())
        throw std::logic_error(gameObject()->name() + " has no booster draft opening event");
    LoadEvent(boosterDraftStartEvents.front());
    StartDialogue();
}

void CustomerDialogue::StartBoosterStartEndEvent() {
    if (boosterDraftEndEvents.empty() || !boosterDraftEndEvents.front())
        throw std::logic_error(gameObject()->name() + " has no booster draft closing event");
    LoadEvent(boosterDraftEndEvents.front());
    StartDialogue();
}

// Rebuilds the option list for the chosen script, then marks the options leading to an outcome
// that costs more money than the player has. Card and reputation losses do not mark an option.
void CustomerDialogue::CheckForImpossibleOptions(const YarnProgram& programToUse, const DialogueEvent& event) {
    using Op = engine::dialogue::Instruction::OpCode;
    // Clearing first keeps options of the previous conversation from being found by their line
    // ids.
    options.clear();
    const engine::Decimal balance = ManagerUtility::GetManager<InventoryManager>()->GetBalance();
    const auto program = programToUse.GetProgram();
    for (const auto& node : program.Nodes())
        for (const auto& instruction : node.instructions)
            if (instruction.opcode == Op::AddOption)
                options.push_back({instruction.OperandString(0), instruction.OperandString(1), "", node.name, false});
    for (const auto& outcome : event.outcomes) {
        // A template's outcomes may name nodes that this particular script lacks; those are passed
        // over before their variables are looked up.
        if (!outcome || !program.FindNode(outcome->nodeName)) continue;
        for (const auto& name : outcome->playerLossVariables) {
            const auto variable = VariableNamed(event, name);
            // A cost equal to the balance is affordable: with 10 in hand, a price of 10 leaves the
            // option open and a price of 11 closes it.
            if (!IsMoney(variable->type) || variable->amount <= balance) continue;
            for (auto& option : options)
                if (option.outcomeNodeFriendly == outcome->nodeName) option.impossible = true;
        }
    }
}

// An id that was not collected from the script counts as possible, so an unknown option is not
// blocked.
bool CustomerDialogue::CheckIfOptionImpossible(const std::string& optionLineId) const {
    for (const auto& option : options)
        if (option.optionName == optionLineId) return option.impossible;
    return false;
}

// Matches the runner's current node against the outcomes by lower-case substring, so a node named
// "AcceptTrade2" matches the outcome "accepttrade". The first match ends the search even if its
// hearts are 0, which makes the order of the outcomes significant.
void CustomerDialogue::CheckForHeartChange() {
    if (!selectedDialogueEvent || selectedDialogueEvent->outcomes.empty()) return;
    const std::string node = Lower(ManagerUtility::GetManager<DialogueRunner>()->currentNodeName());
    for (const auto& outcome : selectedDialogueEvent->outcomes) {
        if (!outcome || node.find(Lower(outcome->nodeName)) == std::string::npos) continue;
        if (outcome->hearts != 0) ManagerUtility::GetManager<DialogueRunner>()->ModifyHeartsForCurrentNpc(outcome->hearts);
        return;
    }
}

// Applies what the final node gives and takes. The outcome must match the node name exactly,
// unlike the looser match for hearts, and a node without an outcome changes no money, cards or
// reputation. Each call applies the outcome afresh, so a second call for the same ending would pay
// out twice.
void CustomerDialogue::ResolveDialogueOutcomes(const std::string& finalNode) {
    if (engine::GameObject* pivot = spritePivot.Get())
        if (auto* bop = pivot->GetComponentInChildren<BasicScaleAnimate>(true)) bop->StopAnimation();
    const std::string lower = Lower(finalNode);
    // Trades are counted from the node name alone, before any outcome is looked up, so an accepted
    // trade counts even when the node has no outcome. This count feeds the legendary trade
    // condition.
    if (lower.find("trade") != std::string::npos && lower.find("accept") != std::string::npos)
        ManagerUtility::GetManager<LegendaryCardManager>()->tradesCompleted += 1;
    if (!selectedDialogueEvent) return;
    const DialogueEvent& event = *selectedDialogueEvent;
    std::shared_ptr<DialogueOutcome> outcome;
    for (const auto& o : event.outcomes)
        if (o && o->nodeName == finalNode) {
            outcome = o;
            break;
        }
    if (!outcome) return;
    auto* inventory = ManagerUtility::GetManager<InventoryManager>();
    // Gains are applied before losses. With a balance of 5, a gain of 10 and a loss of 12, the
    // balance goes 5, 15, 3 and does not dip below zero on the way.
    for (const auto& name : outcome->playerGainVariables) {
        const auto variable = VariableNamed(event, name);
        switch (variable->type) {
            case Type::MoneyFixed:
            case Type::MoneyRangeOfMarketPrice:
                inventory->AddBalance(variable->amount);
                break;
            case Type::Card:
                if (variable->legendaryCard) {
                    legendaryToRecieveFromDialogue = variable->legendaryCard;
                    engine::Ref<CustomerDialogue> self(this);
                    // The claim screen has to wait until the game is back in the room state, so
                    // the card is remembered and collected from a callback. The callback holds a
                    // Ref and tests it, because this component may be gone by then.
                    ManagerUtility::GetManager<UIStateManager>()->SetStateChangeCallback(
                        {[self] {
                            if (CustomerDialogue* d = self.Get()) d->RecieveLegendaryCard();
                        }},
                        UiState::RoomState);
                } else if (variable->card) {
                    // A card bought from the visitor keeps the price paid for it.
                    if (outcome->nodeName.find("RareCardKid") != std::string::npos)
                        for (const auto& lossName : outcome->playerLossVariables) {
                            const auto paid = VariableNamed(event, lossName);
                            if (IsMoney(paid->type)) variable->card->purchasedAt = paid->amount;
                        }
                    inventory->AddCardToInventory(variable->card, true, false);
                }
                break;
            case Type::ReputationFixed:
                ManagerUtility::GetManager<ReputationManager>()->AddReputation(WholeReputation(variable->amount));
                break;
        }
    }
    for (const auto& name : outcome->playerLossVariables) {
        const auto variable = VariableNamed(event, name);
        switch (variable->type) {
            case Type::MoneyFixed:
            case Type::MoneyRangeOfMarketPrice:
                // A conversation may take the balance below zero, as a bill does.
                inventory->SubtractBalance(variable->amount, false, true, true);
                break;
            case Type::Card:
                if (variable->card) inventory->RemoveCardFromInventory(variable->card, true);
                break;
            case Type::ReputationFixed:
                ManagerUtility::GetManager<ReputationManager>()->SubtractReputation(WholeReputation(variable->amount),
                                                                                    true);
                break;
        }
    }
}

// Prepares the unlock screen before switching to the claim state, so the screen has its content
// when it appears. The callback given to it brings the game back to the room. Without a remembered
// card, nothing happens.
void CustomerDialogue::RecieveLegendaryCard() {
    const auto legendary = legendaryToRecieveFromDialogue;
    if (!legendary) return;
    ManagerUtility::GetManager<LegendaryCardManager>()->SetupCardUnlockScreen(legendary->unlockCondition, [] {
        ManagerUtility::GetManager<UIStateManager>()->SwitchState(UiState::RoomState);
    });
    ManagerUtility::GetManager<UIStateManager>()->SwitchState(UiState::ClaimLegendaryState);
}

// Tells whether the visitor is done once the conversation ends. The listed events keep the visitor
// from being seen out here, several because they lead to another screen or conversation. Any other
// value counts as served, so a new end event that still needs its visitor must be added to the
// list.
bool CustomerDialogue::ServesVisitor(DialogueEndSpecialEvent event) {
    using E = DialogueEndSpecialEvent;
    switch (event) {
        case E::DeckComparison:
        case E::GoToSeasonReward:
        case E::GoToWeeklyGoalSelection:
        case E::ZiverBrainConvo:
        case E::ZivuruvFinalBattleStart:
        case E::ZivuruvFinalBattleEnd:
        case E::ZivuruvWhiteLight:
        case E::ZeridodaPostTransformation:
        case E::GoToTagSelection:
        case E::BoosterDraftDialogue:
        case E::RarireLegendaryCard:
            return false;
        default:
            return true;
    }
}

// Uses the state lookup as the test: a std::runtime_error from it means no, while other kinds of
// exception still reach the caller.
bool CustomerDialogue::CustomerCanRunEndEvent(DialogueEndSpecialEvent event) {
    try {
        YarnUtility::GetPostDialogueState(event);
        return true;
    } catch (const std::runtime_error&) {
        return false;
    }
}

// Runs the end event first, while the visitor is still in the shop, because some of the events use
// the customer or its model. Seeing the visitor out comes last.
void CustomerDialogue::FinishDialogue(const std::string& finalNode) {
    RunEndSpecialEvent(finalNode);
    if (!selectedDialogueEvent || !customer || !ServesVisitor(selectedDialogueEvent->dialogueEndSpecialEvent)) return;
    CustomerManager* customers = ManagerUtility::FindManager<CustomerManager>();
    if (!customers) return;
    const auto& inStore = customers->GetCustomersInStore();
    // Only a visitor still in the shop can be seen out (a guest of a staged night is not one).
    if (std::find(inStore.begin(), inStore.end(), customer) != inStore.end())
        customers->CustomerHasBeenServed(customer);
}

// The loaded event alone decides what happens; the final node plays no part. Several cases hand
// this component to another manager, so that it can come back to the same visitor.
void CustomerDialogue::RunEndSpecialEvent(const std::string&) {
    if (!selectedDialogueEvent) return;
    using E = DialogueEndSpecialEvent;
    switch (selectedDialogueEvent->dialogueEndSpecialEvent) {
        case E::DeckComparison: {
            auto* comparison = ManagerUtility::GetManager<DeckComparisonManager>();
            comparison->CreateRandomDecks();
            comparison->SetCustomer(this);
            return;
        }
        case E::Bounty: {
            ManagerUtility::GetManager<BountyBoard>()->GenerateAttributeBounties(1, 3, 3, 2.0f);
            // The bounty starts from the visitor's model when there is one, otherwise from this
            // component's own object.
            engine::GameObject* from = customer && customer->Model() ? customer->Model() : gameObject();
            ManagerUtility::GetManager<PhoneManager>()->GetBountyFromPhone(from->transform());
            return;
        }
        case E::GoToSeasonReward:
            ShowSeasonReward();
            return;
        case E::GoToWeeklyGoalSelection: {
            auto* offers = ManagerUtility::GetManager<WeeklyGoalCreator>();
            offers->SetCustomer(this);
            offers->CreateSeasonGoals();
            return;
        }
        case E::TriggerZeridodaNotification:
            ManagerUtility::GetManager<RodedoveManager>()->QueueNextDialogue();
            return;
        case E::ZiverBrainConvo:
            // The collider is switched off for the visitor just spoken to, while the call after it
            // covers the party's dialogue colliders.
            if (customer)
                if (CustomerElements* elements = customer->Elements()) elements->DisableCollider();
            ManagerUtility::GetManager<RoomStateManager>()->ToggleAllPartyDialogueColliders(true);
            return;
        case E::ZivuruvFinalBattleStart:
            ManagerUtility::GetManager<RoomStateManager>()->FinalBattleStart();
            return;
        case E::ZivuruvFinalBattleEnd:
            ManagerUtility::GetManager<ZeridodaTransformationManager>()->StartZeridodaTransformation();
            return;
        case E::ZivuruvWhiteLight: {
            ManagerUtility::GetManager<ScreenBlackoutManager>()->ResumeBlackout();
            auto* bird = ManagerUtility::GetManager<RodedoveManager>();
            // The flag is set before the day toggle so that the toggle runs with the bird already
            // marked as gone.
            bird->birdInStore = false;
            bird->ToggleBirdForDay();
            ManagerUtility::GetManager<ZeridodaHumanManager>()->SetHumanZeridodaActive(true);
            return;
        }
        case E::ZeridodaPostTransformation:
            PostTransformationTimeSkip();
            return;
        case E::GoToTagSelection: {
            auto* tags = ManagerUtility::GetManager<SelectTagUi>();
            tags->SetCustomerToReturnTo(this);
            tags->PopulateTagsForSelection();
            return;
        }
        // The follow-up conversation starts from the unlock screen's callback, not at once. The
        // visitor's specific events must contain that starting node, or StartSpecificEvent throws.
        case E::RarireLegendaryCard: {
            engine::Ref<CustomerDialogue> self(this);
            ManagerUtility::GetManager<LegendaryCardManager>()->SetupCardUnlockScreen(
                Types::LegendaryCardUnlock::TalkToRarire, [self] {
                    if (CustomerDialogue* d = self.Get()) d->StartSpecificEvent("DivizeChatHEnd1");
                });
            return;
        }
        case E::UnlockBargainBin:
            ManagerUtility::GetManager<BargainBinManager>()->SetBargainBinUnlocked(true);
            return;
        default:
            return;  // the other end events belong to the bird, the phone and the store nights
    }
}

// Chooses between two rewards. With decorations unlocked, the weekly goal decides: its decoration
// if it has one, otherwise its booster. Before that, the visitor gives the first decoration still
// to be unlocked. The claim button is told about this visitor first, whichever reward follows.
void CustomerDialogue::ShowSeasonReward() {
    auto* goals = ManagerUtility::GetManager<GoalManager>();
    if (MwButtons::ClaimDecorationButton* claim = goals->claimDecorationButton.Get()) claim->SetCustomer(this);
    auto* decorations = ManagerUtility::GetManager<DecorationManager>();
    if (decorations->decorationsUnlocked) {
        const auto& goal = goals->GetWeeklyGoal();
        // A missing weekly goal is treated as a broken order of calls and throws, while running
        // out of decorations further down is only logged.
        if (!goal) throw std::logic_error("The weekly goal's reward is shown without a weekly goal");
        if (goal->decorationReward) goals->SetDecorationUIForCollection(goal->decorationReward);
        else goals->SetBoosterUIForCollection(goal->boosterReward);
        return;
    }
    const auto left = decorations->GetDecorationsToUnlock(true);
    if (left.empty()) {
        engine::Log::Warning("The visitor has no decoration left to give: the claim screen shows no reward");
        return;
    }
    goals->SetDecorationUIForCollection(left.front());
}

// Advances the turns until today is Saturday, then hides the change behind a blackout whose
// halfway events put the room back to its daytime state.
void CustomerDialogue::PostTransformationTimeSkip() {
    auto* turns = &ShopDay::Current();
    auto* week = ManagerUtility::GetManager<WeekManager>();
    // The count of days bounds the loop, so a week without a day named "Saturday" ends it after
    // one pass instead of hanging. If today is already Saturday, no turn is skipped.
    for (std::size_t skipped = 0; skipped < week->days.size() && week->GetToday().name != "Saturday"; ++skipped)
        turns->FudgeIncrementTurnForTimeSkip();
    turns->pauseTimeForTutorial = false;
    auto* blackout = ManagerUtility::GetManager<ScreenBlackoutManager>();
    blackout->StartBlackout(engine::Color(0, 0, 0, 1));
    blackout->SetPrimaryText(LocalisationUtility::GetLocalisation("Later that week..."));
    if (engine::Image* icon = blackout->trafficIcon.Get()) icon->gameObject()->SetActive(false);
    engine::Ref<CustomerDialogue> self(this);
    blackout->AddHalfwayEvent([self] {
        if (CustomerDialogue* d = self.Get()) d->EndTournamentHalfwayEvents();
    });
    // This step captures nothing from the component, so unlike the one before it, it still runs if
    // the component has been destroyed.
    blackout->AddHalfwayEvent([] { DaySummary::Current().ResetRoomAfterNightEvent(); });
}

// Runs from the blackout's halfway point. It resets the room, brings the UI anchors back and
// clears the set release flag.
void CustomerDialogue::EndTournamentHalfwayEvents() {
    ManagerUtility::GetManager<RoomStateManager>()->ResetRoomForDay();
    ManagerUtility::GetManager<ZeridodaHumanManager>()->CheckIfZeridodaServing();
    ManagerUtility::GetManager<UIStateManager>()->ToggleUiAnchors(true);
    ManagerUtility::GetManager<SetReleaseManagers>()->setReleaseOcurring = false;
}

// Bounds-checked lookup that logs a warning and returns null for an index past the end, so callers
// must test the result. The text in what names the kind of event in the warning.
CustomerDialogue::TemplateRef CustomerDialogue::EventAt(const std::vector<TemplateRef>& events, std::size_t index,
                                                        const char* what) const {
    if (index < events.size()) return events[index];
    engine::Log::Warning(gameObject()->name() + " has no " + what + " " + std::to_string(index));
    return nullptr;
}
