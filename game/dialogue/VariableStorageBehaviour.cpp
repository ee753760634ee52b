/*
 * Clear throws std::logic_error here unless a storage overrides it.
 */
#include "game/dialogue/VariableStorageBehaviour.h"

#include <stdexcept>

void VariableStorageBehaviour::Clear() { throw std::logic_error("The method or operation is not implemented."); }
