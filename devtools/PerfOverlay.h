#pragma once

namespace engine {
class GameObject;
}
class QBGamePerfStats;

// The performance overlay as a developer places it: a screen canvas over everything with a dark
// panel in the top left corner, one row per counter (name, value, unit). Development builds only.
namespace PerfOverlay {
// Builds it as a root of the active scene and returns its overlay component.
QBGamePerfStats& Create();
}  // namespace PerfOverlay
