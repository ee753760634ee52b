#include "scenes/BootScenes.h"

#include <string>
#include <vector>

#include "engine/core/ExecutionOrder.h"
#include "engine/core/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/flow/FlagSelectManager.h"
#include "game/flow/LogoManager.h"
#include "scenes/MenuParts.h"
#include "scenes/MenuScene.h"
#include "scenes/SceneParts.h"

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using MenuParts::kAccent;
using MenuParts::kInk;

namespace {

engine::RectTransform& Group(GameObject& parent, const std::string& name) {
    auto& rect = engine::RectTransform::Create(parent, name);
    rect.StretchToParent();
    return rect;
}

engine::RectTransform& Square(GameObject& parent, const std::string& name, Vector2 position, Vector2 size, const Color& colour) {
    auto& rect = SceneParts::Panel(parent, name, {0.5f, 0.5f}, position, size, colour);
    rect.SetPivot({0.5f, 0.5f});
    return rect;
}

// The first logo builds itself in three steps: its mark, the mark with the name, then the whole.
std::vector<LogoManager::ToEnableAtTime> TamberlynLogo(GameObject& logo) {
    const Color gold(0.96f, 0.72f, 0.26f), ember(0.86f, 0.34f, 0.2f);
    const auto mark = [&](GameObject& step) {
        Square(step, "MarkOuter", {0, 120}, {200, 200}, gold);
        Square(step, "MarkInner", {0, 120}, {120, 120}, ember);
        Square(step, "MarkCore", {0, 120}, {50, 50}, Color(0.1f, 0.08f, 0.1f));
    };
    std::vector<LogoManager::ToEnableAtTime> steps;
    const float times[] = {0.2f, 0.7f, 1.2f};
    for (int i = 0; i < 3; ++i) {
        auto& step = Group(logo, "Step " + std::to_string(i + 1));
        mark(*step.gameObject());
        if (i >= 1)
            SceneParts::Plain(*step.gameObject(), "Name", {0.5f, 0.5f}, {0, -60}, {1200, 120}, 96, kInk).SetText("TAMBERLYN");
        if (i >= 2)
            SceneParts::Plain(*step.gameObject(), "Tagline", {0.5f, 0.5f}, {0, -150}, {1200, 70}, 40, gold)
                .SetText("games for the curious");
        step.gameObject()->SetActive(false);
        steps.push_back({times[i], {step.gameObject()}});
    }
    return steps;
}

void SorrelbyLogo(GameObject& logo) {
    const Color leaf(0.5f, 0.78f, 0.42f), bark(0.42f, 0.3f, 0.22f);
    Square(logo, "Stem", {0, 60}, {26, 170}, bark);
    Square(logo, "LeafLeft", {-70, 150}, {120, 70}, leaf);
    Square(logo, "LeafRight", {70, 110}, {120, 70}, leaf);
    SceneParts::Plain(logo, "Name", {0.5f, 0.5f}, {0, -100}, {1200, 120}, 88, kInk).SetText("SORRELBY");
    SceneParts::Plain(logo, "Line", {0.5f, 0.5f}, {0, -185}, {1200, 60}, 36, leaf).SetText("publishing");
}

}  // namespace

void BootScenes::BuildLogos() {
    engine::ExecutionOrder::Set<LogoManager>(-10000);
    MenuScene::Parts parts = MenuScene::Build("Canvas", false);
    MenuScene::BackgroundCamera(Color(0, 0, 0));
    auto& logos = GameObject::CreateChild(parts.root, "Logos")->AddComponent<LogoManager>();
    auto& first = Group(*parts.canvas, "Tamberlyn");
    logos.tamberlynSequence = TamberlynLogo(*first.gameObject());
    auto& second = Group(*parts.canvas, "Sorrelby");
    SorrelbyLogo(*second.gameObject());
    second.gameObject()->SetActive(false);
    logos.logoTimes = {{LogoManager::LogoType::Tamberlyn, 2.2f, first.gameObject()},
                       {LogoManager::LogoType::Sorrelby, 1.6f, second.gameObject()}};
    auto& version = SceneParts::Plain(*parts.canvas, "Version", {1, 0}, {-30, 30}, {600, 50}, 28,
                                      Color(kInk.r, kInk.g, kInk.b, 0.6f), engine::HorizontalAlignment::Right);
    version.GetComponent<engine::RectTransform>()->SetPivot({1, 0});
    logos.versionNumber = &version;
}

namespace {

// A flag drawn from bands (horizontal or vertical), with a cross over it or a mark in the middle
// (or, with markInCorner, in the upper corner by the mast).
void Flag(GameObject& parent, const std::vector<Color>& bands, bool vertical, const std::string& mark,
          const Color& markColour, bool markInCorner, const std::vector<Color>& cross) {
    const Vector2 size{300, 190};
    const float n = static_cast<float>(bands.size());
    for (std::size_t i = 0; i < bands.size(); ++i) {
        const float f = static_cast<float>(i);
        const Vector2 bandSize = vertical ? Vector2{size.x / n, size.y} : Vector2{size.x, size.y / n};
        const Vector2 at = vertical ? Vector2{-size.x / 2 + bandSize.x * (f + 0.5f), 0}
                                    : Vector2{0, size.y / 2 - bandSize.y * (f + 0.5f)};
        Square(parent, "Band " + std::to_string(i), {at.x, at.y + 40}, bandSize, bands[i]);
    }
    for (std::size_t i = 0; i < cross.size(); ++i) {
        const float thickness = 44.0f - 22.0f * static_cast<float>(i);
        Square(parent, "CrossAcross " + std::to_string(i), {0, 40}, {size.x, thickness}, cross[i]);
        Square(parent, "CrossDown " + std::to_string(i), {0, 40}, {thickness, size.y}, cross[i]);
    }
    if (mark.empty()) return;
    const Vector2 at = markInCorner ? Vector2{-size.x / 2 + 55, 40 + size.y / 2 - 50} : Vector2{0, 40};
    SceneParts::Plain(parent, "Mark", {0.5f, 0.5f}, at, {size.x, size.y}, markInCorner ? 72 : 120, markColour).SetText(mark);
}

}  // namespace

void BootScenes::BuildLanguageSelect() {
    engine::ExecutionOrder::Set<FlagSelectManager>(-10000);
    MenuScene::Parts parts = MenuScene::Build("Canvas", true);
    MenuScene::BackgroundCamera(Color(0.07f, 0.08f, 0.12f));
    auto& flags = GameObject::CreateChild(parts.root, "Flags")->AddComponent<FlagSelectManager>();
    flags.localisationDebugMode = engine::kDevelopmentBuild && reviewTranslations;
    SceneParts::Plain(*parts.canvas, "Title", {0.5f, 1.0f}, {0, -120}, {1800, 100}, 60, kAccent)
        .SetText("Language  \xC2\xB7  Langue  \xC2\xB7  Idioma  \xC2\xB7  \xD0\xAF\xD0\xB7\xD1\x8B\xD0\xBA  \xC2\xB7  "
                 "\xE8\xAF\xAD\xE8\xA8\x80  \xC2\xB7  \xE8\xA8\x80\xE8\xAA\x9E");
    const Color white(0.96f, 0.96f, 0.96f), red(0.8f, 0.14f, 0.18f), blue(0.1f, 0.22f, 0.55f), yellow(0.98f, 0.78f, 0.1f);
    engine::Ref<FlagSelectManager> manager(&flags);
    const struct {
        const char* name;       // in its own language
        void (FlagSelectManager::*select)();
        std::vector<Color> bands;
        bool vertical;
        const char* mark;
        Color markColour;
        bool markInCorner;
        std::vector<Color> cross;
    } kFlags[] = {
        {"English", &FlagSelectManager::SelectEnglish, {blue}, false, "", white, false, {white, red}},
        {"Fran\xC3\xA7" "ais", &FlagSelectManager::SelectFrench, {blue, white, red}, true, "", white, false, {}},
        {"Espa\xC3\xB1ol", &FlagSelectManager::SelectSpanish, {red, yellow, yellow, red}, false, "", white, false, {}},
        {"\xD0\xA0\xD1\x83\xD1\x81\xD1\x81\xD0\xBA\xD0\xB8\xD0\xB9", &FlagSelectManager::SelectRussian,
         {white, blue, red}, false, "", white, false, {}},
        {"\xE4\xB8\xAD\xE6\x96\x87", &FlagSelectManager::SelectChinese, {red}, false, "\xE2\x98\x85", yellow, true, {}},
        {"\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E", &FlagSelectManager::SelectJapanese, {white}, false, "\xE2\x97\x8F", red,
         false, {}},
    };
    std::vector<MwButtons::GenericUIButton*> buttons;
    for (std::size_t i = 0; i < std::size(kFlags); ++i) {
        const float x = -520.0f + 520.0f * static_cast<float>(i % 3), y = i < 3 ? 110.0f : -260.0f;
        auto& button = MenuParts::TextButton(*parts.canvas, std::string("Flag ") + std::to_string(i), "", {0.5f, 0.5f},
                                             {x, y}, {420, 340}, Color(0.16f, 0.18f, 0.26f));
        auto* label = button.gameObject()->FindChild("Label");
        label->GetComponent<engine::RectTransform>()->SetAnchoredPosition({0, -130});
        label->GetComponent<engine::Text>()->SetText(kFlags[i].name);
        Flag(*button.gameObject(), kFlags[i].bands, kFlags[i].vertical, kFlags[i].mark, kFlags[i].markColour,
             kFlags[i].markInCorner, kFlags[i].cross);
        const auto select = kFlags[i].select;
        button.selectEvent.AddListener([manager, select] { if (FlagSelectManager* f = manager.Get()) (f->*select)(); });
        if (i == 0) button.defaultFocusForUi = true;
        buttons.push_back(&button);
    }
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        buttons[i]->isDirectionalSelectable = true;
        if (i % 3 > 0) buttons[i]->leftSelectionObject = buttons[i - 1];
        if (i % 3 < 2) buttons[i]->rightSelectionObject = buttons[i + 1];
        if (i >= 3) buttons[i]->upSelectionObject = buttons[i - 3];
        if (i < 3) buttons[i]->downSelectionObject = buttons[i + 3];
    }
    MenuScene::RaisePointer(parts);
}
