#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ConversationDriver.h"
#include "DialogueSceneFixture.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "game/cards/MailManager.h"
#include "game/room/CustomerDialogue.h"
#include "game/room/NPCUtility.h"
#include "game/room/RodedoveManager.h"
#include "game/shop/CustomerElements.h"

namespace castscene {

using State = UIStateManager::UIStateType;
using End = CastRecords::DialogueEndSpecialEvent;

// The real shop with its cast, and what a test needs to hold conversations with its characters
// the way a customer's click does: a figure in the room for a roster character, events made from
// the shipped dialogue programs.
struct CastSceneFixture : dialoguescene::DialogueSceneFixture {
    NPCUtility* roster = nullptr;
    RodedoveManager* bird = nullptr;

    void OpenShop(LocalisationUtility::Language language = LocalisationUtility::Language::English) {
        DialogueSceneFixture::OpenShop(language);
        roster = Get<NPCUtility>();
        bird = Get<RodedoveManager>();
        Get<UIStateManager>()->SwitchState(State::RoomState);
    }
    // A letter in the mailbox, so that a conversation ending there stays there.
    void PostALetter() {
        auto letter = std::make_shared<Types::MailItem>();
        letter->handwrittenLetterId = 1;
        Get<MailManager>()->AddToRecievedMail(letter);
    }

    // A visitor standing in the room for the roster's character, with its dialogue component.
    CustomerDialogue& Visitor(const std::string& name) {
        const auto npc = roster->GetNpcFromName(name);
        EXPECT_TRUE(npc) << name;
        auto& figure = *engine::GameObject::Create("Visitor " + name);
        figure.AddComponent<CustomerElements>().npcName = name;
        auto& dialogue = figure.AddComponent<CustomerDialogue>();
        auto customer = std::make_shared<Types::CustomerInStore>();
        customer->npc = npc;
        dialogue.SetUpCharacterForDialogue(customer, ui);
        return dialogue;
    }

    static std::shared_ptr<CastRecords::DialogueEventTemplate> Event(const std::string& program, const std::string& node,
                                                                     End end = End::None, int hearts = 0,
                                                                     const std::string& heartsNode = "") {
        auto event = std::make_shared<CastRecords::DialogueEventTemplate>();
        event->potentialYarnScripts.push_back(YarnProgram::Load(program));
        event->startingNode = node;
        event->dialogueEndSpecialEvent = end;
        if (hearts != 0) {
            auto outcome = std::make_shared<CastRecords::DialogueOutcome>();
            outcome->nodeName = heartsNode;
            outcome->hearts = hearts;
            event->outcomes.push_back(outcome);
        }
        return event;
    }

    // As a customer's click starts a talking character's conversation: the main event loaded,
    // the follow-up set, the conversation begun.
    void TalkTo(CustomerDialogue& visitor, const std::shared_ptr<CastRecords::DialogueEventTemplate>& main,
                const std::shared_ptr<CastRecords::DialogueEventTemplate>& followUp = nullptr) {
        visitor.LoadEvent(main);
        if (followUp) runner->SetSecondaryEvent(followUp);
        visitor.StartDialogue();
    }

    void Finish(int choice = 0) { FinishConversation(game, *runner, *ui, choice); }

    std::string StartButtonText() const { return Label(*ui->startSecondaryEventButton->gameObject()); }
    std::string SkipButtonText() const { return Label(*ui->skipSecondaryEventButton->gameObject()); }
    static std::string Label(engine::GameObject& button) {
        const auto* text = button.GetComponentInChildren<engine::Text>(true);
        return text ? text->text() : std::string();
    }
    static bool Shown(const engine::Ref<engine::GameObject>& object) { return object && object->activeInHierarchy(); }
    // The picture a portrait place shows, or none when it is hidden (in the box, shown or not).
    static std::shared_ptr<engine::Sprite> Showing(const engine::Ref<engine::GameObject>& portrait) {
        if (!portrait || !portrait->activeSelf()) return nullptr;
        return portrait->GetComponent<engine::Image>()->sprite;
    }
    std::shared_ptr<engine::Sprite> PortraitOf(const std::string& name) const { return roster->GetNpcFromName(name)->portrait; }
};

}  // namespace castscene
