/*
 * A plain data component with no methods: it groups marker, mesh and location references, with the
 * locations split into near, medium and far lists.
 */
#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/core/ObjectTemplate.h"

class MarketplaceManager;
namespace engine {
class GameObject;
}

// The delivery map's scene references: where parcels come from and go to.
class MapUIManager : public engine::Component {
public:
    engine::Ref<engine::GameObject> mailManagerGo;
    engine::Ref<MarketplaceManager> marketplaceManager;
    ObjectTemplate sourceMarkerTemplate;
    // Starts false and no code in this class changes it, so it has to be set from outside.
    bool loaded = false;
    engine::Ref<engine::GameObject> destinationObject;
    engine::Ref<engine::GameObject> mapMesh;
    std::vector<engine::Ref<engine::GameObject>> closeLocations;
    std::vector<engine::Ref<engine::GameObject>> mediumLocations;
    std::vector<engine::Ref<engine::GameObject>> farLocations;
};
