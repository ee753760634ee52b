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
// Fills the two managers and adds, under root and on the scene's canvas (1920 x 1080 reference
// units): the music with its own source on the music group, the map tip's plate, the card
// table's hint plate at the bottom left, clear of the hand, and, when the scene has no dialogue
// runner yet, the runner with its dialogue box. cursor: the scene's software cursor.
void Build(engine::GameObject& root, engine::GameObject& canvas, engine::GameObject* cursor,
           CardGameIsland::CardGameTutorialManager& tutorial, CardGameIsland::IslandDialogueManager& dialogue);

}  // namespace IslandNarration
