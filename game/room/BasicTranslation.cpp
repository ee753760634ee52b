#include "game/room/BasicTranslation.h"

#include "engine/core/NotBuiltYet.h"

void BasicTranslation::SetFinalPosition() { NOT_BUILT_YET("BasicTranslation::SetFinalPosition"); }

void BasicTranslation::StartForwardAnimation(float fromTime) {
    (void)fromTime;
    NOT_BUILT_YET("BasicTranslation::StartForwardAnimation");
}
