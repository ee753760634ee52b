#pragma once

#include <string>

class WeekManager;
namespace engine {
class GameObject;
}

// The shop scene ("zedoRoda"): the manager root with every manager of the shop, the room with
// its door, shutters, wall clock, counter and stands, one camera rig per screen, the canvas with
// the phone's time, the balance and the loading blackout.
class ZedoRodaScene {
public:
    static void Build();
    // The scene's manager root (the registry collects everything under it).
    static engine::GameObject* ManagerRoot();
    // Adds the weekdays and months of the week file's text (`source` names it in messages); a
    // file without a day or a month, or with a value out of its range, stops the read with the
    // file named.
    static void LoadWeek(WeekManager& week, const std::string& json, const std::string& source);
};
