#include "game/shop/CustomerEmoter.h"

#include "engine/core/NotBuiltYet.h"

void CustomerEmoter::TriggerEmotion(CustomerEmotionType) { NOT_BUILT_YET("CustomerEmoter::TriggerEmotion"); }
