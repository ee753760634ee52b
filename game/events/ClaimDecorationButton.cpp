/*
 * Hands over the one reward the button holds and then returns control to the visitor. A setter
 * chooses the reward and SetCustomer the visitor, both before HandleSelection runs. A decoration
 * is claimed and the visitor's event starts at once, while a booster goes through the opening
 * screen first and the event waits for the room state.
 */
#include "game/events/ClaimDecorationButton.h"

#include "game/cards/MailManager.h"
#include "game/core/ManagerUtility.h"
#include "game/core/TimerUtility.h"
#include "game/core/types/MarketTypes.h"
#include "game/room/CustomerDialogue.h"
#include "game/room/DecorationManager.h"
#include "game/ui/UIStateManager.h"

namespace MwButtons {

void ClaimDecorationButton::SetDecoration(const std::shared_ptr<Types::Decoration>& toClaim) {
    decoration = toClaim;
    booster = nullptr;
    // A null decoration is accepted and leaves the flag false.
    claimingQueensLetter = toClaim && toClaim->queensLetter;
}

void ClaimDecorationButton::SetBooster(const std::shared_ptr<Types::Booster>& toClaim) {
    booster = toClaim;
    decoration = nullptr;
}

void ClaimDecorationButton::SetCustomer(CustomerDialogue* customer) { customerToReturnTo = customer; }

void ClaimDecorationButton::ReturnToCustomer() {
    // Without a live customer the reward is still claimed, but no event follows.
    if (CustomerDialogue* customer = customerToReturnTo.Get()) customer->StartSpecificEvent(rewardClaimedEvent);
}

void ClaimDecorationButton::HandleSelection() {
    if (decoration) {
        DecorationManager* decorations = decorationManager.Get();
        // The fallback manager is used for this call only and is not stored in decorationManager.
        if (!decorations) decorations = ManagerUtility::GetManager<DecorationManager>();
        decorations->ClaimDecoration(decoration, false);
        ReturnToCustomer();
        return;
    }
    if (!booster) return;
    // The booster opens at once, as a letter holding it alone.
    auto listing = std::make_shared<Types::MarketplaceListing>();
    listing->booster = booster;
    auto* mail = ManagerUtility::GetManager<MailManager>();
    // Set before the contents are rendered, so the flag already holds while the letter is built.
    mail->openingDevevoBooster = true;
    mail->RenderLetterContents({listing});
    auto* ui = ManagerUtility::GetManager<UIStateManager>();
    ui->SwitchState(UIStateManager::UIStateType::OpenBoosterState);
    // The callbacks capture this reference instead of a raw pointer, because the button may be
    // gone by the time they run; Get is then null and nothing happens.
    const engine::Ref<ClaimDecorationButton> self(this);
    ui->SetStateChangeCallback({[self] {
                                   // The tiny delay makes the visitor's event start from a timer
                                   // and not from inside the state-change callback.
                                   TimerUtility::AddTimer(0.000001f, [self] {
                                       if (ClaimDecorationButton* button = self.Get()) button->ReturnToCustomer();
                                   });
                               }},
                               UIStateManager::UIStateType::RoomState);
}

}  // namespace MwButtons
