/*
 * Turns a dialogue event's variable templates into concrete values, scans compiled programs for
 * particular lines, and picks the UI state that follows a conversation. SolidifyEventVariables
 * hands each template in order to SolidifyVariable, which appends the result to the event and, for
 * cards and market-price ranges, to the text map. Order matters: a price range needs its card in
 * that map already, and a trade looks at cards chosen earlier. Card picks narrow a list in stages
 * and fall back when a stage leaves nothing.
 */
#include "game/dialogue/YarnUtility.h"

#include <algorithm>
#include <stdexcept>

#include "game/cards/CardLibraryManager.h"
#include "game/cards/InventoryManager.h"
#include "game/cards/LegendaryCardManager.h"
#include "game/core/ManagerUtility.h"
#include "game/core/MathUtilities.h"
#include "game/core/RandomUtility.h"
#include "game/core/ToTextUtilities.h"
#include "game/dialogue/LatticeUtility.h"
#include "game/core/ShopDay.h"
#include "game/market/CardPriceManager.h"
#include "game/shop/CustomerManager.h"

namespace {

using engine::Decimal;
using Types::CardCondition;
using CardRef = std::shared_ptr<Types::Card>;
using CopyRef = std::shared_ptr<Types::PhysicalCard>;
using Variable = CastRecords::DialogueVariable;
using VariableType = CastRecords::DialogueVariableType;

Decimal MintPrice(const Types::Card& card) { return CardPriceManager::GetCardPrice(card.id, CardCondition::Mint, false); }

// An empty list of rarities allows them all.
bool RarityAllowed(const std::vector<Types::CardRarity>& rarities, Types::CardRarity rarity) {
    return rarities.empty() || std::find(rarities.begin(), rarities.end(), rarity) != rarities.end();
}

// The list without the cards that fail the test, or the list itself when none would be left.
template <class T, class Keep>
std::vector<T> FilteredOrAll(const std::vector<T>& list, Keep keep) {
    std::vector<T> kept;
    for (const T& item : list)
        if (keep(item)) kept.push_back(item);
    return kept.empty() ? list : kept;
}

// Gives 0 when there is no current shop day, so copies can be made outside a running day.
std::int32_t CurrentTurn() {
    const ShopDay* turns = ShopDay::FindCurrent();
    return turns ? turns->currentTurn : 0;
}

CopyRef NewMintCopy(const CardRef& card, bool shiny) {
    return CardLibraryManager::GeneratePhysicalCard(card, CardCondition::Mint, MintPrice(*card), false, shiny, CurrentTurn());
}

// The player's copy as a record of its own: the same serial number, so the shop still knows it as
// the player's card, but a change the conversation makes stays in the conversation.
CopyRef CopyOf(const CopyRef& card) { return std::make_shared<Types::PhysicalCard>(*card); }

// A released card, or any card of the catalogue when nothing is released yet.
std::vector<CardRef> ReleasedOrAllCards() {
    std::vector<CardRef> cards = CardLibraryManager::GetReleasedCards();
    if (cards.empty()) cards = CardLibraryManager::GetAllCards();
    if (cards.empty()) throw std::runtime_error("A dialogue card variable found no card in the catalogue");
    return cards;
}

// Narrows the released cards by price, then rarity, then either global events or requests, and
// draws one of what is left. The price limits depend on text inside the starting node's name, so a
// node whose name holds both "Buy" and "Trade" gets both limits.
CopyRef RandomReleasedCard(const CastRecords::DialogueVariableTemplates& t, const CastRecords::DialogueEvent& event,
                           const InventoryManager& inventory) {
    std::vector<CardRef> all = ReleasedOrAllCards();
    std::vector<CardRef> cards = all;
    if (event.startingNode.find("Buy") != std::string::npos) {
        const Decimal balance = inventory.GetBalance();
        // A card priced at exactly the balance stays in the list.
        std::erase_if(cards, [&](const CardRef& c) { return MintPrice(*c) > balance; });
    }
    if (event.startingNode.find("Trade") != std::string::npos) {
        CardRef traded;
        // The first earlier variable that holds a card copy is the one being traded. Legendary
        // variables leave that copy null and are passed over.
        for (const auto& earlier : event.dialogueVariables)
            if (earlier && earlier->card && earlier->card->card) {
                traded = earlier->card->card;
                break;
            }
        if (traded) {
            const Decimal tradedPrice = MintPrice(*traded);
            // Keeps other cards whose mint price is less than 8 away from the traded one. For a
            // traded card at 20, cards at 12.50 and 27.95 stay, while those at 12 and 28 go.
            std::erase_if(cards, [&](const CardRef& c) {
                Decimal difference = MintPrice(*c) - tradedPrice;
                if (difference < Decimal(0)) difference = Decimal(0) - difference;
                return c->Equals(traded) || difference >= Decimal(8);
            });
        }
    }
    // When the price limits leave nothing they are all dropped together, so the card may then cost
    // more than the balance.
    if (cards.empty()) cards = all;
    cards = FilteredOrAll(cards, [&](const CardRef& c) { return RarityAllowed(t.potentialCardRarities, c->rarity); });
    // One draw decides which filter applies, each about half of the time. If the chosen one leaves
    // nothing, the pick comes from the list before it.
    const std::vector<CardRef> filtered = RandomUtility::Range(0.0f, 1.0f) > 0.5f
                                              ? LatticeUtility::FilterCardsRelativeToGlobalEvents(cards)
                                              : LatticeUtility::FilterCardsRelativeToRequests(cards);
    const CardRef card = RandomUtility::SelectRandomElementFromList(filtered.empty() ? cards : filtered);
    return NewMintCopy(card, t.shinyCard);
}

CopyRef CardFromInventory(const CastRecords::DialogueVariableTemplates& t, const InventoryManager& inventory) {
    const std::vector<CopyRef> owned = inventory.GetPlayerCards();
    if (owned.empty()) {
        // Nothing of the player's to talk about: a released card stands in.
        return NewMintCopy(RandomUtility::SelectRandomElementFromList(ReleasedOrAllCards()), false);
    }
    // The dearest copy is taken whatever its rarity and whether or not a customer carries it. The
    // strict comparison keeps the earlier copy on a tie.
    if (t.mostExpensiveCardFromPlayersInventory) {
        CopyRef best = owned.front();
        Decimal bestPrice = CardPriceManager::GetCardPrice(best);
        for (const CopyRef& card : owned)
            if (const Decimal price = CardPriceManager::GetCardPrice(card); price > bestPrice) {
                best = card;
                bestPrice = price;
            }
        return CopyOf(best);
    }
    const CustomerManager* customers = ManagerUtility::FindManager<CustomerManager>();
    // Rarity and being free of a customer are one test: if no copy passes both, every owned copy
    // is back in the draw, carried ones included. Without a customer manager no copy counts as
    // carried.
    std::vector<CopyRef> cards = FilteredOrAll(owned, [&](const CopyRef& c) {
        return RarityAllowed(t.potentialCardRarities, c->card->rarity) && !(customers && customers->CustomerCarryingCard(c));
    });
    const std::vector<CopyRef> inTheNews = LatticeUtility::FilterCardsRelativeToGlobalEvents(cards);
    // The news steers the pick only when at least three copies match. With one or two matches the
    // draw is from the whole list, so the same few cards do not come up each time.
    return CopyOf(RandomUtility::SelectRandomElementFromList(inTheNews.size() >= 3 ? inTheNews : cards));
}

}  // namespace

DialogueTextVariables YarnUtility::SolidifyEventVariables(const DialogueEventTemplate& selectedEventTemplate,
                                                          DialogueEvent& selectedDialogueEvent,
                                                          InventoryManager& inventoryManager) {
    DialogueTextVariables textVariables;
    std::vector<std::shared_ptr<VariableTemplate>> skipped;
    const auto& templates = selectedEventTemplate.dialogueVariables;
    if (templates.empty()) return textVariables;
    // The event may already hold variables, so the check at the end measures growth: with 2 before
    // and 3 templates, the size must end at 5.
    const std::size_t before = selectedDialogueEvent.dialogueVariables.size();
    for (const auto& variableTemplate : templates)
        SolidifyVariable(textVariables, variableTemplate, skipped, selectedDialogueEvent, inventoryManager);
    // A money range whose card came later: once more, now that the card has its value. Skipped
    // again, it has none.
    std::vector<std::shared_ptr<VariableTemplate>> skippedAgain;
    // A template that lands in skippedAgain appended nothing, so the count below comes out short
    // and the call throws. Variables settled in this pass stand after the others in the event, not
    // at their template's position.
    for (const auto& variableTemplate : skipped)
        SolidifyVariable(textVariables, variableTemplate, skippedAgain, selectedDialogueEvent, inventoryManager);
    if (selectedDialogueEvent.dialogueVariables.size() - before != templates.size())
        throw std::runtime_error("Not all variables parsed properly for dialogue");
    return textVariables;
}

// Ends in one of three ways: it appends one variable to the event, records the template as skipped
// and leaves event and map alone, or throws. The caller's count check relies on this.
void YarnUtility::SolidifyVariable(DialogueTextVariables& textVariables, const std::shared_ptr<VariableTemplate>& variableTemplate,
                                   std::vector<std::shared_ptr<VariableTemplate>>& skippedTemplates,
                                   DialogueEvent& selectedDialogueEvent, InventoryManager& inventoryManager) {
    const VariableTemplate& t = *variableTemplate;
    auto variable = std::make_shared<Variable>();
    variable->variableName = t.variableName;
    variable->type = t.variableType;
    variable->tornCardName = t.tornCardName;
    switch (t.variableType) {
        case VariableType::Card: {
            // The flags are tried in this order and the first one set wins; with none set, the
            // template's card id names the card.
            if (t.cardFromPlayersInventory) {
                variable->card = CardFromInventory(t, inventoryManager);
                variable->variableText = variable->card->card->LocalisedName();
            } else if (t.randomReleasedCard) {
                variable->card = RandomReleasedCard(t, selectedDialogueEvent, inventoryManager);
                variable->variableText = variable->card->card->LocalisedName();
            } else if (t.legendaryCard) {
                // The first legendary card with the wanted unlock condition is taken. The
                // variable's card copy stays null, so a price range that refers to it throws
                // below.
                for (const auto& legendary : ManagerUtility::GetManager<LegendaryCardManager>()->legendaryCards)
                    if (legendary && legendary->unlockCondition == t.legendaryUnlockCondition) {
                        variable->legendaryCard = legendary;
                        break;
                    }
                if (!variable->legendaryCard)
                    throw std::runtime_error("No legendary card unlocks by " + Types::EnumName(t.legendaryUnlockCondition) +
                                             " for dialogue variable " + t.variableName);
                variable->variableText = variable->legendaryCard->LocalisedName();
            } else {
                const CardRef card = CardLibraryManager::GetCardById(t.cardId);
                variable->card = NewMintCopy(card, false);
                variable->variableText = card->LocalisedName();
            }
            textVariables.Add(t.variableName, variable);
            break;
        }
        case VariableType::MoneyFixed:
        // Fixed amounts get no text and do not enter the map. A price range that names one never
        // finds it, and the event fails the count check.
        case VariableType::ReputationFixed: variable->amount = Decimal::FromFloat(t.fixedAmount); break;
        case VariableType::MoneyRangeOfMarketPrice: {
            // A range from 0 to 0 would make each price nothing, so it is refused.
            if (t.rangeMin == 0.0f && t.rangeMax == 0.0f) throw std::runtime_error("Error: RangeMin and RangeMax both set to 0");
            const auto relative = textVariables.Find(t.relativeVariable);
            // The variable this price depends on has no value yet. Returning before the append
            // lets the caller try the same template again.
            if (!relative) {
                skippedTemplates.push_back(variableTemplate);
                return;
            }
            float factor = RandomUtility::Range(t.rangeMin, t.rangeMax);
            // A factor within a tenth of the market price is swapped for double or half, whatever
            // the template's range, so an offer is never close to the going price. A draw of 1.05
            // becomes 2.0 or 0.5, while 0.85 is kept.
            if (factor >= 0.9f && factor <= 1.1f) factor = RandomUtility::Range(0.0f, 1.0f) > 0.5f ? 2.0f : 0.5f;
            const CopyRef& card = relative->card;
            if (!card) throw std::runtime_error("Dialogue variable " + t.variableName + " is priced from " + t.relativeVariable +
                                                ", which holds no card copy");
            // With a card priced at 10.00 and a factor of 0.5, the amount is 5.00.
            variable->amount = MathUtilities::RoundToFiveCents(CardPriceManager::GetCardPrice(card) * Decimal::FromFloat(factor));
            variable->variableText = ToTextUtilities::GetMoneyToString(variable->amount, false, true);
            textVariables.Add(t.variableName, variable);
            // This is the copy that the card variable holds, so code reading that variable from
            // the event sees the price too. When two ranges refer to one card, the later one sets
            // this value.
            card->purchasedAt = variable->amount;
            break;
        }
        // Other types still append an entry, a blank one without the name and type set above,
        // which keeps the event's count in step with the templates.
        default: variable = std::make_shared<Variable>(); break;
    }
    selectedDialogueEvent.dialogueVariables.push_back(variable);
}

std::vector<std::string> YarnUtility::FindNodesWithOptions(const engine::dialogue::Program& programToUse) {
    using Op = engine::dialogue::Instruction::OpCode;
    std::vector<std::string> ids;
    // Walks neighbouring pairs inside one node and collects the first operand of the instruction
    // just before an AddOption. Writing the bound as i + 1 keeps an empty node from wrapping the
    // unsigned size.
    for (const auto& node : programToUse.Nodes())
        for (std::size_t i = 0; i + 1 < node.instructions.size(); ++i)
            if (node.instructions[i + 1].opcode == Op::AddOption)
                ids.push_back(node.instructions[i].OperandString(0));
    return ids;
}

std::vector<std::string> YarnUtility::FindTerminalNodes(const engine::dialogue::Program& programToUse) {
    using Op = engine::dialogue::Instruction::OpCode;
    std::vector<std::string> ids;
    // The same walk, looking for Stop as the second of the pair. A node whose only instruction is
    // Stop adds nothing, since no instruction comes before it.
    for (const auto& node : programToUse.Nodes())
        for (std::size_t i = 0; i + 1 < node.instructions.size(); ++i)
            if (node.instructions[i + 1].opcode == Op::Stop) ids.push_back(node.instructions[i].OperandString(0));
    return ids;
}

UIStateManager::UIStateType YarnUtility::GetPostDialogueState(CastRecords::DialogueEndSpecialEvent event) {
    using E = CastRecords::DialogueEndSpecialEvent;
    using S = UIStateManager::UIStateType;
    // The cases from None to UnlockBargainBin fall through to the room. A new end event needs a
    // case here, or the call throws when a conversation ends with it.
    switch (event) {
        case E::None:
        case E::Bounty:
        case E::TriggerZeridodaNotification:
        case E::ZiverBrainConvo:
        case E::ZivuruvFinalBattleEnd:
        case E::ZivuruvWhiteLight:
        case E::ZeridodaPostTransformation:
        case E::BoosterDraftDialogue:
        case E::UnlockBargainBin: return S::RoomState;
        case E::Mail: return S::MailState;
        case E::DeckComparison: return S::DeckComparisonState;
        case E::GoToSeasonReward: return S::SelectDecorationState;
        case E::GoToWeeklyGoalSelection: return S::SelectSeasonGoalState;
        case E::UnlockBorracSo:
        case E::RarireLegendaryCard: return S::ClaimLegendaryState;
        case E::ZivuruvFinalBattleStart: return S::TournamentBattleState;
        case E::GoToTagSelection: return S::SelectTagsState;
        default: throw std::runtime_error("Dialogue end special event type not supported: " + CastRecords::EnumName(event));
    }
}
