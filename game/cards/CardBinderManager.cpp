#include "game/cards/CardBinderManager.h"

#include "engine/core/NotBuiltYet.h"

void CardBinderManager::EnableStoreCard(const std::shared_ptr<Types::PhysicalCard>&, bool) {
    NOT_BUILT_YET("CardBinderManager::EnableStoreCard");
}

void CardBinderManager::SetBinderUnlocked(bool value) {
    binderUnlocked = value;
    NOT_BUILT_YET("CardBinderManager::SetBinderUnlocked");
}

void CardBinderManager::MapStoreCardsToLibrary() { NOT_BUILT_YET("CardBinderManager::MapStoreCardsToLibrary"); }

void CardBinderManager::CheckForQueenLetter() { NOT_BUILT_YET("CardBinderManager::CheckForQueenLetter"); }
