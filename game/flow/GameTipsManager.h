#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Text;
}

// The evening tips: in order the first time through, then at random without repeats.
class GameTipsManager : public engine::Component {
public:
    // The tips in English, in showing order (scene data).
    std::vector<std::string> tips;
    // Indices into `tips` of the tips that only make sense with a mouse and keyboard.
    std::vector<std::int32_t> mouseAndKeyboardOnlyIndices;
    engine::Ref<engine::Text> endOfDayTip;
    std::vector<std::string> localisedTips;
    bool initialized = false;
    std::optional<std::vector<std::string>> tipsToChooseFrom;
    // Tips shown in order so far.
    std::int32_t nTipsSeen = 0;

    void Start() override;

    std::int32_t NTipsSeen() const { return nTipsSeen; }
    void SetNTipsSeen(std::int32_t value) { nTipsSeen = value; }

    void Initialize();
    // The evening's tip; empty when no tip applies (none authored, or none for this input).
    std::string GetNextLocalisedTip();
    // Puts the evening's tip into the end-of-day screen.
    void RenderEndOfDayTip();
};
