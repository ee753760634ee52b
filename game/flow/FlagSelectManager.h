#pragma once
#include "engine/core/Component.h"
#include "game/core/LocalisationUtility.h"

// The first run's language choice: six flags; the first one chosen becomes the game's language,
// is stored, and the main menu follows.
class FlagSelectManager : public engine::Component {
public:
    // Scene data: go to the developer dialogue test scene instead of the main menu.
    bool localisationDebugMode = false;

    void Awake() override;
    void OnEnable() override { alreadySelectedFlag = false; }

    void SelectFlag(LocalisationUtility::Language language);
    void SelectEnglish() { SelectFlag(LocalisationUtility::Language::English); }
    void SelectFrench() { SelectFlag(LocalisationUtility::Language::French); }
    void SelectSpanish() { SelectFlag(LocalisationUtility::Language::Spanish); }
    void SelectRussian() { SelectFlag(LocalisationUtility::Language::Russian); }
    void SelectChinese() { SelectFlag(LocalisationUtility::Language::Chinese); }
    void SelectJapanese() { SelectFlag(LocalisationUtility::Language::Japanese); }

    bool AlreadySelectedFlag() const { return alreadySelectedFlag; }

private:
    bool alreadySelectedFlag = false;
};
