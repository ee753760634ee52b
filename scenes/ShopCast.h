#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/format/Json.h"
#include "game/core/types/CastTypes.h"
#include "game/core/types/RoomTypes.h"

namespace engine {
class GameObject;
}

// The shop's cast as scene data: the roster with its portraits, figures and looks
// (scenes/zedoRoda/cast.json), the bird on the counter with his dialogues by day and his human
// form (zeridoda.json), and the shop keeper's posts, costumes and host lines (ziver.json). It
// fills the cast's managers under the root and puts their figures in the room.
class ShopCast {
public:
    static void Build(engine::GameObject& room, engine::GameObject& managerRoot, engine::GameObject& canvas);

    // A dialogue end event by its name; fails naming the file's place for an unknown one.
    static CastRecords::DialogueEndSpecialEvent EndEventByName(const std::string& name, const std::string& where);
    // A character's conversation must end in an event that leads back to a screen afterwards;
    // fails naming the file's place and the event otherwise.
    // Dated dialogues of the data (day, time, program, start node, end event, outcomes and
    // variables); `where` names the file's place in errors.
    static std::vector<std::shared_ptr<Types::NpcScript>> ReadScripts(const engine::Json::Value& list,
                                                                      const std::string& where);
    // A figure's frames from its folder: one file per frame, named after the animation type and the
    // frame's number ("IdleForward_0").
    static std::vector<CastRecords::CustomerAnimationState> FramesFromFolder(const std::string& folder);
    static void RefuseEndEventsACharacterCannotRun(const CastRecords::DialogueEventTemplate& event,
                                                   const std::string& where);
};
