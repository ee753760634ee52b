/*
 * Keeps the latest text given to a figure's speech bubble in shownText.
 */
#include "game/shop/NpcSpeechBubbleHandler.h"

#include "engine/core/NotBuiltYet.h"

void NpcSpeechBubbleHandler::DisplayText(const std::string& text, bool negative) {
    (void)negative;
    shownText = text;
    NOT_BUILT_YET("NpcSpeechBubbleHandler::DisplayText");
}
