#pragma once

namespace engine {
class GameObject;
}

// The shop room dressed for a release party: the bunting, the groups' standing places with their
// conversation markers, and the room's own exit door that the party's door replaces.
namespace ZedoRodaParty {

void Build(engine::GameObject& room, engine::GameObject& managerRoot);

}  // namespace ZedoRodaParty
