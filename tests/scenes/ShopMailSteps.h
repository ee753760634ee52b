#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "ShopPlayer.h"
#include "engine/core/GameObject.h"
#include "game/cards/LetterCollision.h"
#include "game/cards/MailItem.h"
#include "game/cards/MailManager.h"
#include "game/core/ManagerUtility.h"
#include "game/ui/UIStateManager.h"

// The player's hands on the mail view of the real shop scene: the mailbox opened as the postman's
// visit opens it, its first parcel dragged open, and the cards it lays out taken one by one.
namespace shopmail {

using Phase = LetterCollision::LetterAnimationState;

// The mail view opens as the postman's visit opens it; answers the first parcel or letter.
inline LetterCollision* ShowTheMailbox() {
    ManagerUtility::GetManager<UIStateManager>()->SwitchState(UIStateManager::UIStateType::MailState);
    return engine::GameObject::FindObjectOfType<LetterCollision>();
}

// The parcel rises, is held until it is picked and is dragged open sideways. Answers whether it
// opened and laid out its elements.
inline bool DragItOpen(ShopPlayer& player, LetterCollision& letter) {
    auto* mail = ManagerUtility::GetManager<MailManager>();
    player.game.StepSeconds(1.3f);
    const engine::Vector2 at = player.ScreenOf(*letter.gameObject());
    player.Press(at);
    player.StepUntil([&] { return letter.letterAnimationState == Phase::OpeningParticles; }, 5.0f);
    if (letter.letterAnimationState != Phase::OpeningParticles) return false;
    engine::Vector2 drag = at;
    for (int i = 0; i < 30 && letter.letterAnimationState != Phase::MovingOffscreen; ++i) {
        drag = drag + engine::Vector2(12.0f, 0.0f);
        player.MoveTo(drag);
        player.game.Step();
    }
    player.Release();
    if (letter.letterAnimationState != Phase::MovingOffscreen) return false;
    const auto laidOut = [mail] {
        return std::any_of(mail->renderedCards.begin(), mail->renderedCards.end(),
                           [](const auto& e) { return e.Get(); });
    };
    player.StepUntil(laidOut, 5.0f);
    return laidOut();
}

// A laid-out card, tapped once it is in place; answers the serial number of its copy.
inline std::string TakeTheCard(ShopPlayer& player, engine::GameObject& element) {
    auto* item = element.GetComponent<MailItem>();
    player.StepUntil([&] { return item->cardInPlace; }, 3.0f);
    EXPECT_TRUE(item->cardInPlace);
    const std::string serial = item->card->serialNumber;
    player.Tap(player.ScreenOf(element));
    player.game.StepSeconds(0.6f);
    return serial;
}

}  // namespace shopmail
