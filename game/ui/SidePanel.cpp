#include "game/ui/SidePanel.h"

#include "game/core/ManagerUtility.h"

SidePanel* SidePanel::Find(Kind kind) {
    return ManagerUtility::FindImplementation<SidePanel>([kind](const SidePanel& panel) { return panel.SidePanelKind() == kind; });
}
