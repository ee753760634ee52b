#include "scenes/DialogueBox.h"
#include "scenes/SceneParts.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/dialogue/Compiler.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/dialogue/DialogueRunner.h"
#include "game/dialogue/DialogueUI.h"
#include "game/dialogue/InMemoryVariableStorage.h"
#include "game/dialogue/NodeVisitedTracker.h"
#include "game/ui/GenericUIButton.h"

using engine::Color;
using engine::GameObject;
using engine::Vector2;

namespace {

const Color kPanel(0.10f, 0.09f, 0.14f, 0.94f);
const Color kPlate(0.86f, 0.62f, 0.27f, 1.0f);
const Color kButton(0.26f, 0.24f, 0.36f, 1.0f);
const Color kInk(0.97f, 0.95f, 0.90f, 1.0f);

using SceneParts::Rect;

GameObject& Panel(GameObject& parent, const std::string& name, Vector2 anchor, Vector2 pivot, Vector2 position, Vector2 size,
                  Color colour) {
    GameObject& go = *Rect(parent, name, anchor, pivot, position, size).gameObject();
    go.AddComponent<engine::Image>().color = colour;
    return go;
}

engine::Text& Label(GameObject& parent, const std::string& name, float fontSize, engine::HorizontalAlignment align,
                    engine::VerticalAlignment valign, Vector2 padding = {12, 6}) {
    auto& rect = engine::RectTransform::Create(parent, name);
    rect.StretchToParent();
    rect.SetSizeDelta({-2 * padding.x, -2 * padding.y});
    auto& text = rect.gameObject()->AddComponent<engine::Text>();
    text.fontSize = fontSize;
    text.horizontalAlignment = align;
    text.verticalAlignment = valign;
    text.color = kInk;
    return text;
}

// Hides the box at the end of the frame its conversation ended in, unless a conversation runs
// again by then (the follow-up offer keeps the last line on screen, a follow-up conversation
// takes over at once).
class DialogueBoxCloser final : public engine::Component {
public:
    engine::Ref<GameObject> box;
    engine::Ref<DialogueRunner> runner;

    void Close() { StartRoutine(CloseAtEndOfFrame()); }

private:
    engine::Routine CloseAtEndOfFrame() {
        co_await engine::WaitForEndOfFrame();
        if (const DialogueRunner* r = runner.Get(); r && r->isDialogueRunning()) co_return;
        if (GameObject* b = box.Get()) b->SetActive(false);
    }
};

template <class Button>
Button& MakeButton(GameObject& go) {
    auto& button = go.AddComponent<Button>();
    button.canBeSelected = true;
    button.isDirectionalSelectable = true;
    button.recolourOnFocus = true;
    return button;
}

}  // namespace

GameObject& DialogueBox::Build(GameObject& canvas, DialogueRunner& runner, GameObject* cursor) {
    const Vector2 bottomCentre(0.5f, 0.0f), topLeft(0.0f, 1.0f), bottomLeft(0.0f, 0.0f), bottomRight(1.0f, 0.0f);
    GameObject& box = Panel(canvas, "DialogueBox", bottomCentre, bottomCentre, {0, 30}, {1500, 360}, kPanel);

    // The speaker's plate sits on the box's top edge; the hearts beside it.
    auto& titleParent = Rect(box, "TitleParent", topLeft, bottomLeft, {36, -10}, {440, 66});
    titleParent.gameObject()->AddComponent<engine::Image>().color = kPlate;
    engine::Text& title = Label(*titleParent.gameObject(), "Title", 40, engine::HorizontalAlignment::Left,
                                engine::VerticalAlignment::Middle, {18, 4});
    title.fontStyle = engine::Text::FontStyle::Bold;
    title.color = Color(0.16f, 0.10f, 0.06f, 1.0f);
    GameObject& hearts = Panel(box, "Hearts", topLeft, bottomLeft, {490, -10}, {150, 66}, kButton);
    GameObject& heartIcon = Panel(hearts, "HeartIcon", {0.0f, 0.5f}, {0.0f, 0.5f}, {14, 0}, {36, 36}, Color(0.9f, 0.25f, 0.35f, 1.0f));
    engine::Text& heartCount = Label(hearts, "HeartCount", 34, engine::HorizontalAlignment::Right, engine::VerticalAlignment::Middle);
    GameObject& heartUp = Panel(hearts, "HeartIncrease", {0.5f, 1.0f}, {0.5f, 0.0f}, {0, 4}, {40, 40}, Color(0.4f, 0.9f, 0.5f, 1.0f));
    GameObject& heartDown = Panel(hearts, "HeartDecrease", {0.5f, 1.0f}, {0.5f, 0.0f}, {0, 4}, {40, 40}, Color(0.9f, 0.3f, 0.3f, 1.0f));
    for (GameObject* heart : {&heartIcon, &heartUp, &heartDown}) heart->GetComponent<engine::Image>()->sprite = SceneParts::HeartPicture();
    heartUp.SetActive(false);
    heartDown.SetActive(false);
    hearts.SetActive(false);

    auto& bodyRect = Rect(box, "Body", topLeft, topLeft, {44, -40}, {1290, 190});
    engine::Text& body = bodyRect.gameObject()->AddComponent<engine::Text>();
    body.fontSize = 40;
    body.color = kInk;
    body.lineSpacing = 10;

    std::vector<engine::Ref<GameObject>> options;
    std::vector<engine::Ref<GameObject>> continueArrows;
    std::vector<MwButtons::DialogueOptionButton*> optionButtons;
    // As many option buttons as an option set may have.
    for (int i = 0; i < engine::dialogue::Compiler::kMaxOptionsPerSet; ++i) {
        GameObject& go = Panel(box, "Option " + std::to_string(i), bottomLeft, bottomLeft, {44.0f + 470.0f * static_cast<float>(i), 26},
                               {450, 100}, kButton);
        auto& option = MakeButton<MwButtons::DialogueOptionButton>(go);
        option.index = i;
        Label(go, "Label", 32, engine::HorizontalAlignment::Center, engine::VerticalAlignment::Middle, {16, 6});
        engine::Text& plain = Label(go, "PlainLabel", 32, engine::HorizontalAlignment::Center, engine::VerticalAlignment::Middle);
        plain.richText = false;
        plain.SetEnabled(false);
        if (i == 0) {
            // A lone "Continue" shows as an arrow on the first option.
            engine::Text& loneArrow = Label(go, "ContinueArrow", 44, engine::HorizontalAlignment::Center, engine::VerticalAlignment::Middle);
            loneArrow.SetText("\xE2\x96\xBC");
            loneArrow.gameObject()->SetActive(false);
            continueArrows.emplace_back(loneArrow.gameObject());
        }
        GameObject& cover = Panel(go, "Cover", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {450, 100}, Color(0.05f, 0.05f, 0.07f, 0.7f));
        cover.SetActive(false);
        option.coverObject = &cover;
        options.emplace_back(&go);
        optionButtons.push_back(&option);
    }
    for (std::size_t i = 0; i < optionButtons.size(); ++i) {
        if (i > 0) optionButtons[i]->leftSelectionObject = optionButtons[i - 1];
        if (i + 1 < optionButtons.size()) optionButtons[i]->rightSelectionObject = optionButtons[i + 1];
    }

    GameObject& next = Panel(box, "Continue", bottomRight, bottomRight, {-36, 140}, {110, 86}, kPlate);
    auto& nextButton = MakeButton<MwButtons::DialogueContinueButton>(next);
    engine::Text& arrow = Label(next, "Arrow", 48, engine::HorizontalAlignment::Center, engine::VerticalAlignment::Middle);
    arrow.SetText("\xE2\x96\xBC");  // a downward triangle
    arrow.color = Color(0.16f, 0.10f, 0.06f, 1.0f);

    // The follow-up offer's two buttons, in the places of the first and last options (no options
    // show while they do), far enough apart that a finger on one never covers the other.
    const auto followUp = [&](const std::string& name, float x) -> MwButtons::GenericUIButton& {
        GameObject& go = Panel(box, name, bottomLeft, bottomLeft, {x, 26}, {450, 100}, kButton);
        auto& button = MakeButton<MwButtons::GenericUIButton>(go);
        Label(go, "Label", 30, engine::HorizontalAlignment::Center, engine::VerticalAlignment::Middle);
        go.SetActive(false);
        return button;
    };
    auto& startFollowUp = followUp("StartFollowUp", 44.0f);
    auto& skipFollowUp = followUp("SkipFollowUp", 44.0f + 470.0f * (engine::dialogue::Compiler::kMaxOptionsPerSet - 1));
    GameObject& startCover = Panel(*startFollowUp.gameObject(), "Cover", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {450, 100},
                                   Color(0.05f, 0.05f, 0.07f, 0.7f));
    startCover.SetActive(false);

    // The portrait places: the speaker above the box's left end, the one who stepped aside beside
    // it, the room's other party at the right end.
    const auto portrait = [&](const std::string& name, Vector2 anchor, float x) {
        GameObject& go = Panel(box, name, anchor, {anchor.x, 0.0f}, {x, 84}, {250, 250}, Color::white());
        go.SetActive(false);
        return engine::Ref<GameObject>(&go);
    };
    runner.primaryPortraitGos = {portrait("PrimaryPortrait", topLeft, 36)};
    runner.secondaryPortraitGos = {portrait("SecondaryPortrait", topLeft, 300)};
    runner.rightPortraitGos = {portrait("RightPortrait", {1.0f, 1.0f}, -36)};

    GameObject& managers = *runner.gameObject();
    auto& storage = managers.AddComponent<InMemoryVariableStorage>();
    auto& ui = managers.AddComponent<DialogueUI>();
    auto& tracker = managers.AddComponent<NodeVisitedTracker>();
    tracker.dialogueRunner = &runner;
    runner.onNodeComplete.AddListener([tracker = engine::Ref<NodeVisitedTracker>(&tracker)](const std::string& node) {
        if (NodeVisitedTracker* t = tracker.Get()) t->NodeComplete(node);
    });

    ui.bodyText = bodyRect.gameObject();
    ui.optionButtons = options;
    ui.continueButton = &next;
    ui.continueArrowObjects = continueArrows;
    ui.cursor = cursor;
    ui.startSecondaryEventButton = &startFollowUp;
    ui.startSecondaryEventButtonCover = &startCover;
    ui.skipSecondaryEventButton = &skipFollowUp;
    for (auto* option : optionButtons) option->dialogueRunner = &ui;
    nextButton.dialogueRunner = &ui;
    // The label shows the whole line; the reveal sets how much of it is visible.
    ui.onLineUpdate.AddListener([label = engine::Ref<engine::Text>(&body)](const std::string& line) {
        if (engine::Text* text = label.Get(); text && text->text() != line) text->SetText(line);
    });
    // While options are shown the continue arrow gives way to them.
    ui.onOptionsStart.AddListener([arrow = engine::Ref<GameObject>(&next)] {
        if (GameObject* a = arrow.Get()) a->SetActive(false);
    });
    ui.onDialogueStart.AddListener([shown = engine::Ref<GameObject>(&box)] {
        if (GameObject* b = shown.Get()) b->SetActive(true);
    });
    auto& closer = managers.AddComponent<DialogueBoxCloser>();
    closer.box = &box;
    closer.runner = &runner;
    ui.onDialogueEnd.AddListener([closing = engine::Ref<DialogueBoxCloser>(&closer)] {
        if (DialogueBoxCloser* c = closing.Get()) c->Close();
    });

    runner.dialogueUI = &ui;
    runner.variableStorage = &storage;
    runner.dialogueTitleText = title.gameObject();
    runner.titleParent = &titleParent;
    runner.heartCount = &heartCount;
    runner.heartIcon = &heartIcon;
    runner.heartIncreaseAnimation = &heartUp;
    runner.heartDecreaseAnimation = &heartDown;

    box.SetActive(false);
    return box;
}

GameObject& SoftwareCursor::Build(GameObject& canvas) {
    auto& cursor = engine::RectTransform::Create(canvas, "Cursor");
    cursor.SetAnchors({0, 0}, {0, 0});
    cursor.SetPivot({0.5f, 0.5f});
    cursor.SetSizeDelta({24, 24});
    // The arrow's tip is the cursor's point.
    GameObject& arrow = Panel(*cursor.gameObject(), "Arrow", {0.5f, 0.5f}, {0.0f, 1.0f}, {0, 0}, {24, 36}, Color::white());
    arrow.GetComponent<engine::Image>()->sprite = SceneParts::ArrowPicture();
    auto& hitArea = engine::RectTransform::Create(*cursor.gameObject(), "HitArea");
    hitArea.SetSizeDelta({4, 4});
    hitArea.gameObject()->SetTag("Cursor");
    auto& box = hitArea.gameObject()->AddComponent<engine::BoxCollider2D>();
    box.isTrigger = true;
    box.size = {4, 4};
    return *cursor.gameObject();
}
