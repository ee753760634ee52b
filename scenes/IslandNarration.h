#pragma once
#include <string>

#include "engine/format/Json.h"

namespace engine {
class GameObject;
}
namespace CardGameIsland {
class CardGameTutorialManager;
class IslandDialogueManager;
}  // namespace CardGameIsland

// The island's narration from data/scenes/cardGameIsland/narration.json: the music, the card
// table's hints, the first visit's map tutorial and the victory talk. A missing or malformed
// entry is the scene's data error, named with the file when the scene is built.
namespace IslandNarration {

inline constexpr const char* kNarrationFile = "scenes/cardGameIsland/narration";

engine::Json::Value ReadNarration();
// Gives the tutorial its hints and the dialogue manager its map tutorial and victory talk.
void Fill(const engine::Json::Value& narration, CardGameIsland::CardGameTutorialManager& tutorial,
          CardGameIsland::IslandDialogueManager& dialogue);
// Adds the music (with its own source on the music group) and the map tips under root, and
// fills the two managers.
void Build(engine::GameObject* root, CardGameIsland::CardGameTutorialManager& tutorial,
           CardGameIsland::IslandDialogueManager& dialogue);

}  // namespace IslandNarration
