#pragma once

namespace engine {
class InputScriptPlayer;
}

// The values of the running shop a journey can wait for and check (docs/journeys.md lists them).
namespace JourneyProbes {
void AddTo(engine::InputScriptPlayer& player);
}
