#pragma once
#include "engine/sdk/Analytics.h"

// The first-stage plugin: adds the locale, the time zone and every block of
// `SegmentAPI::globalContextData` to each outgoing event's context.
class ContextPlugin {
public:
    engine::sdk::OrderedJson Execute(engine::sdk::OrderedJson event) const;
};
