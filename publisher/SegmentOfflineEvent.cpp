/*
 * Builds offline events and converts their queue to and from text. Serialise writes the queue
 * through the shared codec and encodes the bytes as Base64; Deserialise reverses both steps and
 * then parses each event's JSON text again. Both directions use the same Codec(), so a change to
 * its names affects what can be read back.
 */
#include "publisher/SegmentOfflineEvent.h"

#include <stdexcept>

#include "engine/crypto/Base64.h"

// The members are initialised in declaration order, so Properties is already filled when dump
// reads it. The replace handler substitutes invalid UTF-8 instead of throwing.
SegmentOfflineEvent::SegmentOfflineEvent(std::string actionKey, engine::sdk::OrderedJson properties)
    : ActionKey(std::move(actionKey)),
      Properties(std::move(properties)),
      PropertiesString(Properties.dump(-1, ' ', false, engine::sdk::OrderedJson::error_handler_t::replace)) {}

// Returns null when the queue is empty. Erasing the front shifts the remaining events, so the cost
// grows with the queue's length.
std::shared_ptr<SegmentOfflineEvent> SegmentOfflineEventQueue::Dequeue() {
    if (events.empty()) return nullptr;
    auto e = events.front();
    events.erase(events.begin());
    return e;
}

const engine::NrbfCodec& SegmentOfflineEventQueue::Codec() {
    // Built once on first use and deliberately not deleted, so it stays usable while other statics
    // are destroyed.
    static const engine::NrbfCodec* codec = [] {
        auto* c = new engine::NrbfCodec("CardShop.Publisher, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null");
        c->Record<SegmentOfflineEvent>("SegmentOfflineEvent")
            .Member("ActionKey", &SegmentOfflineEvent::ActionKey)
            .Member("PropertiesString", &SegmentOfflineEvent::PropertiesString);
        c->Record<SegmentOfflineEventQueue>("SegmentOfflineEventQueue")
            .Member("events", &SegmentOfflineEventQueue::events, engine::NrbfAs::List);
        return c;
    }();
    return *codec;
}

std::string SegmentOfflineEventQueue::Serialise() const {
    // The copy shares its events with this queue; only the list of pointers is duplicated.
    const auto bytes = Codec().Write(std::make_shared<SegmentOfflineEventQueue>(*this));
    return engine::Base64::Encode(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

SegmentOfflineEventQueue SegmentOfflineEventQueue::Deserialise(const std::string& stored) {
    const auto bytes = engine::Base64::Decode(stored);
    if (!bytes) throw std::runtime_error("The stored analytics queue is not Base64");
    engine::NrbfLimits limits;
    const auto root = Codec().Read<std::shared_ptr<SegmentOfflineEventQueue>>(
        std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(bytes->data()), bytes->size()), limits);
    if (!root) throw std::runtime_error("The stored analytics queue is empty");
    SegmentOfflineEventQueue queue;
    for (const auto& e : root->events) {
        if (!e) throw std::runtime_error("The stored analytics queue holds a null event");
        // Text such as "{}" passes, while "[1]" parses but is refused by the next check.
        e->Properties = engine::sdk::OrderedJson::parse(e->PropertiesString);
        if (!e->Properties.is_object()) throw std::runtime_error("Queued properties are not a JSON object");
        queue.events.push_back(e);
    }
    return queue;
}
