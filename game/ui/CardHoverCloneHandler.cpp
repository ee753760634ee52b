#include "game/ui/CardHoverCloneHandler.h"

#include "engine/core/NotBuiltYet.h"

void CardHoverCloneHandler::StartFocus(const std::shared_ptr<Types::PhysicalCard>&, bool, bool, bool, bool, float,
                                       const std::optional<engine::Decimal>&) {
    NOT_BUILT_YET("CardHoverCloneHandler::StartFocus");
}

void CardHoverCloneHandler::StartFocus(const std::shared_ptr<Types::LegendaryCard>&) {
    NOT_BUILT_YET("CardHoverCloneHandler::StartFocus (legendary)");
}

void CardHoverCloneHandler::EndFocus(const std::shared_ptr<Types::PhysicalCard>&) {
    NOT_BUILT_YET("CardHoverCloneHandler::EndFocus");
}

void CardHoverCloneHandler::EndFocusRoutine() { NOT_BUILT_YET("CardHoverCloneHandler::EndFocusRoutine"); }

void CardHoverCloneHandler::EnableCardNameTear() { NOT_BUILT_YET("CardHoverCloneHandler::EnableCardNameTear"); }

void CardHoverCloneHandler::SetTag(const std::shared_ptr<Types::Tag>&) { NOT_BUILT_YET("CardHoverCloneHandler::SetTag"); }
