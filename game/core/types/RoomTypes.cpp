/*
 * Names room enums, labels decorations and answers route questions from the paths stored in each
 * waypoint. No route is worked out here: both searches scan stored paths and compare the last
 * step, so the paths have to be filled in first.
 */
#include "game/core/types/RoomTypes.h"

#include <array>
#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

#include "game/core/LocalisationUtility.h"

namespace Types {
namespace {
constexpr std::array<const char*, 7> kCategoryNames = {"SmallDecoration", "BigDecoration", "FloorCovering", "Floor",
                                                       "Wall",            "Poster",        "Curtain"};
constexpr std::array<const char*, 6> kGoalTypeNames = {"BuyingCard",   "TakingCardToCheckout", "TalkToPlayer",
                                                      "LeavingStore", "WaitingAtTable",       "SetReleaseWalkaround"};
// These are the keys handed to the translation lookup, and they differ from the enum names: Wall
// becomes "Wallpaper" and Poster "Wall Hanging".
constexpr std::array<const char*, 7> kCategoryLabels = {"Small Decoration", "Big Decoration", "Floor Covering", "Floor",
                                                        "Wallpaper",        "Wall Hanging",   "Curtain"};
}  // namespace

std::string EnumName(DecorationCategory v) {
    const auto i = static_cast<std::size_t>(v);
    return i < kCategoryNames.size() ? kCategoryNames[i] : std::to_string(static_cast<int>(v));
}

std::string EnumName(WaypointGoalType v) {
    const auto i = static_cast<std::size_t>(v);
    return i < kGoalTypeNames.size() ? kGoalTypeNames[i] : std::to_string(static_cast<int>(v));
}

// Lengths are not compared, so the result is the shortest route only if that one is stored ahead
// of longer ones to the same spot.
std::shared_ptr<WaypointPath> Waypoint::GetShortestPath(const Waypoint& other) const {
    for (const auto& path : paths)
        if (path && !path->steps.empty() && path->steps.back()->Equals(other)) return path;
    throw std::runtime_error("No route from waypoint " + Name() + " to waypoint " + other.Name());
}

// Searches the source's routes, not its own: if b.Seen(a) is true, a.GetShortestPath(b) finds a
// route and does not throw.
bool Waypoint::Seen(const Waypoint& source) const {
    for (const auto& path : source.paths)
        if (path && !path->steps.empty() && path->steps.back()->Equals(*this)) return true;
    return false;
}

std::string Waypoint::Name() const {
    const engine::GameObject* go = transform ? transform->gameObject() : nullptr;
    return go ? "'" + go->name() + "'" : std::string("(without a transform)");
}

std::string Decoration::LocalisedName() const {
    // An unknown category gives an empty string, not a number, as this text is a label.
    const auto i = static_cast<std::size_t>(category);
    return i < kCategoryLabels.size() ? LocalisationUtility::GetLocalisation(kCategoryLabels[i]) : std::string();
}

}  // namespace Types
