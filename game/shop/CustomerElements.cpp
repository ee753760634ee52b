/*
 * Passes the figure's heart effect on to the NOT_BUILT_YET marker.
 */
#include "game/shop/CustomerElements.h"

#include "engine/core/NotBuiltYet.h"

void CustomerElements::StartHeartEffect() { NOT_BUILT_YET("CustomerElements::StartHeartEffect"); }
