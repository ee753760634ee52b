#pragma once
// The shopkeeper who plays the shop's days, shared with the tests.
#include "tests/scenes/ShopKeeper.h"
