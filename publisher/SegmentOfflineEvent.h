#pragma once
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/format/NrbfCodec.h"
#include "engine/sdk/Analytics.h"

// One event recorded while the device was offline: its name text and its properties, kept as
// JSON text for the stored form.
struct SegmentOfflineEvent {
    SegmentOfflineEvent() = default;
    SegmentOfflineEvent(std::string actionKey, engine::sdk::OrderedJson properties);

    std::string ActionKey;
    engine::sdk::OrderedJson Properties;  // not stored: rebuilt from PropertiesString
    std::string PropertiesString;
};

// First in, first out. Stored (MS-NRBF, then Base64) as one record holding its events in order.
class SegmentOfflineEventQueue {
public:
    void Enqueue(std::shared_ptr<SegmentOfflineEvent> e) { events.push_back(std::move(e)); }
    std::shared_ptr<SegmentOfflineEvent> Dequeue();
    std::size_t Count() const { return events.size(); }
    bool Empty() const { return events.empty(); }

    std::vector<std::shared_ptr<SegmentOfflineEvent>> events;

    // The stored form: Base64 of the object graph.
    std::string Serialise() const;
    // The queue of a stored form, every event's Properties rebuilt; throws for anything that is
    // not one (bad Base64, a graph of other records, properties that are not a JSON object).
    static SegmentOfflineEventQueue Deserialise(const std::string& stored);
    static const engine::NrbfCodec& Codec();
};
