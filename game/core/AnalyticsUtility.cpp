#include "game/core/AnalyticsUtility.h"

namespace {
AnalyticsUtility::Reporter* reporter = nullptr;
}

void AnalyticsUtility::Screen(GameEvent event) {
    if (reporter) reporter->Screen(event);
}

void AnalyticsUtility::Track(GameEvent event) {
    if (reporter) reporter->Track(event);
}

void AnalyticsUtility::SetReporter(Reporter* value) { reporter = value; }

AnalyticsUtility::Reporter* AnalyticsUtility::GetReporter() { return reporter; }
