#include "game/islandtrip/BattlingCardElements.h"

#include "engine/core/NotBuiltYet.h"

void BattlingCardElements::ResetElements() { NOT_BUILT_YET("BattlingCardElements::ResetElements"); }

void BattlingCardElements::SetPower(std::int32_t power) {
    (void)power;
    NOT_BUILT_YET("BattlingCardElements::SetPower");
}
