#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Vector2.h"

namespace Types {
class MarketplaceShop;
}
class UIStateManager;
class WeekManager;
class WorldCardHandler;
namespace engine {
class GameObject;
}

// The shop scene's evening and post: the summary panel outside the shop at dusk, the reputation
// card of the night's day text, the mail view with its spots and element templates, the legendary
// wall in the room and the legendary claim screen, with the scene data their managers read
// (legendary cards, letters, the laptop's shops).
namespace ZedoRodaEveningAndPost {

struct Parts {
    engine::GameObject* root = nullptr;     // the manager root
    engine::GameObject* room = nullptr;     // the room's objects
    engine::GameObject* canvas = nullptr;   // the screen canvas
    engine::GameObject* dayText = nullptr;  // the blackout's day text
    engine::GameObject* exteriorRig = nullptr;
    WeekManager* week = nullptr;
};

struct Screens {
    engine::GameObject* eveningScreen = nullptr;
    engine::GameObject* morningScreen = nullptr;
    engine::GameObject* summaryObject = nullptr;
    engine::GameObject* mailRig = nullptr;
    engine::GameObject* mailScreen = nullptr;
    engine::GameObject* mailObject = nullptr;
    engine::GameObject* claimRig = nullptr;
    engine::GameObject* claimScreen = nullptr;
};

// Builds the pieces; call after the shop's manager list stands under the root.
Screens Build(const Parts& parts);
// The laptop's shops from the text of their file (`key` names it in messages). A number out of
// its range stops the read with the file, the row and the field named.
std::vector<std::shared_ptr<Types::MarketplaceShop>> ReadShops(const std::string& json, const std::string& key);
// Limits of the counts the scene's data files give.
inline constexpr std::int32_t kMaxDataCount = 1'000'000;    // ids and days of the data files
inline constexpr std::int32_t kMaxOffersPerShop = 50;       // a shop's offers of a day
inline constexpr std::int32_t kMaxDeliveryDays = 365;       // a shop's days in the post
// Gives the evening, mail, booster and claim states their screens, cameras and managers.
void SetUpStates(UIStateManager& ui, const Screens& screens, engine::GameObject* exteriorRig);

}  // namespace ZedoRodaEveningAndPost
