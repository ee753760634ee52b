#include "qblib/Testing/QBTestBehaviourEvents.h"

#include <chrono>

void QBTestBehaviourEventsHalter::ForceBehaviourEventHalter() const {
    const auto start = std::chrono::steady_clock::now();
    const auto limit = std::chrono::milliseconds(TimeToHaltMs);
    while (std::chrono::steady_clock::now() - start < limit) {
    }
}
