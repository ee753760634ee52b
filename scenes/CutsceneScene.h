#pragma once

// The cutscene scene ("cutscene"): the three places the story's set pieces play (the Warlock
// Company's office, the beach, the shop on a clearance night), each cutscene's timeline of events,
// the end credits, the conversation box and the pause menu.
class CutsceneScene {
public:
    static void Build();
};
