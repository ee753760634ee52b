#include "game/core/ShopDay.h"

#include "game/core/EnvironmentUtility.h"
#include "game/core/ManagerUtility.h"

ShopDay* ShopDay::FindCurrent() { return ManagerUtility::FindImplementation<ShopDay>(); }

ShopDay& ShopDay::Current() { return ManagerUtility::GetImplementation<ShopDay>(); }

bool ShopDay::UnlockAllMechanics() { return MwUtilities::EnvironmentUtility::IsDebug(); }
