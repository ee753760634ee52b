#pragma once
#include "engine/core/Component.h"

// The room radio. Screens that talk duck its music; the radio is built with the audio catalogue.
class RadioMusicManager : public engine::Component {
public:
    void ToggleRadioDip(bool toggle);
    void StartRadioMusic();
    void SwitchStation();
    // Restarts the radio's fade: down when fadeIn is false, back up when true.
    void ToggleRadioFade(bool fadeIn);
};
