/*
 * Takes a picture of one canvas over several frames. takeScreenShot rearranges the scene and
 * records what it changed, Update waits until a frame has been drawn that way and then sends the
 * PNG to the listeners, and Finish uses the records to undo the changes. The component on the Alt
 * key starts such a capture and, as a listener of the same static event, passes the picture on to
 * the card image export.
 */
#include "devtools/CanvasScreenshot.h"

#include <filesystem>

#include "devtools/CardCreationManager.h"
#include "devtools/CardImageExport.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/ScreenCapture.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

// Disabled canvases are left out, so a capture neither records them nor turns them on afterwards.
std::vector<engine::Canvas*> CanvasScreenshot::getAllCanvasInScene() {
    std::vector<engine::Canvas*> enabled;
    for (auto* canvas : engine::GameObject::FindObjectsOfType<engine::Canvas>())
        if (canvas->enabled()) enabled.push_back(canvas);
    return enabled;
}

std::vector<engine::Image*> CanvasScreenshot::getAllImagesFromCanvas(const engine::GameObject& object) {
    std::vector<engine::Image*> enabled;
    for (auto* image : object.GetComponentsInChildren<engine::Image>())
        if (image->enabled()) enabled.push_back(image);
    return enabled;
}

std::vector<engine::Text*> CanvasScreenshot::getAllTextsFromCanvas(const engine::GameObject& object) {
    std::vector<engine::Text*> enabled;
    for (auto* text : object.GetComponentsInChildren<engine::Text>())
        if (text->enabled()) enabled.push_back(text);
    return enabled;
}

void CanvasScreenshot::showCanvasExcept(const std::vector<engine::Canvas*>& list, const engine::Canvas* except, bool enable) {
    for (auto* canvas : list)
        if (canvas != except) canvas->SetEnabled(enable);
}

// Position and rotation are reset relative to the parent; the scale is left as it is.
void CanvasScreenshot::resetPosAndRot(engine::GameObject& object) {
    object.transform()->SetLocalPosition({0, 0, 0});
    object.transform()->SetLocalRotation(engine::Quaternion::identity());
}

// Only prepares the scene and returns; the picture comes from a later Update. A call made while a
// capture is pending is dropped, not queued.
void CanvasScreenshot::takeScreenShot(engine::Canvas& canvasPanel, SCREENSHOT_TYPE screenShotType, bool createNewInstance) {
    if (pending_) return;  // one capture at a time
    // 1. Every other enabled canvas is hidden.
    std::vector<engine::Canvas*> others;
    for (auto* canvas : getAllCanvasInScene())
        if (canvas != &canvasPanel) others.push_back(canvas);
    allOtherCanvas.assign(others.begin(), others.end());
    showCanvasExcept(others, &canvasPanel, false);
    // 2. and 3. This object at the origin, holding the copy or the canvas itself.
    resetPosAndRot(*gameObject());
    source_ = &canvasPanel;
    engine::Canvas* target = &canvasPanel;
    // The copy is optional: without createNewInstance, without a duplicateUI function, or when
    // that function returns null, the canvas itself is moved under this object, and its parent is
    // kept for Finish.
    engine::GameObject* copy = createNewInstance && duplicateUI ? duplicateUI(*canvasPanel.gameObject()) : nullptr;
    if (copy) {
        copy->SetName("ScreenShotUI");
        copy->SetParent(gameObject());
        duplicatedTargetUI = copy;
        canvasPanel.SetEnabled(false);
        target = copy->GetComponent<engine::Canvas>();
    } else {
        sourceParent_ = canvasPanel.gameObject()->parent();
        canvasPanel.gameObject()->SetParent(gameObject());
    }
    captured_ = target;
    // 4. Drawn as a screen overlay.
    if (target) {
        // This is the mode of whichever canvas is shown, the copy or the source; Finish gives it
        // back through captured_.
        renderMode_ = target->renderMode;
        target->renderMode = engine::Canvas::RenderMode::ScreenSpaceOverlay;
    }
    // 5. The elements the picture leaves out.
    allImages.clear();
    allTexts.clear();
    // IMAGE_ONLY hides the texts, TEXT_ONLY hides the images, and IMAGE_AND_TEXT hides neither.
    // Only elements that were enabled are listed, so Finish does not switch on ones that were
    // already off.
    if (target && screenShotType == SCREENSHOT_TYPE::IMAGE_ONLY)
        for (auto* text : getAllTextsFromCanvas(*target->gameObject())) {
            text->SetEnabled(false);
            allTexts.emplace_back(text);
        }
    if (target && screenShotType == SCREENSHOT_TYPE::TEXT_ONLY)
        for (auto* image : getAllImagesFromCanvas(*target->gameObject())) {
            image->SetEnabled(false);
            allImages.emplace_back(image);
        }
    pending_ = true;
    framesDrawn_ = false;
}

// The first call after the set-up only sets the flag and the second one captures. A whole frame
// therefore lies between set-up and capture, whether this component updates before or after the
// caller in the set-up frame.
void CanvasScreenshot::Update() {
    if (!pending_) return;
    // 6. The frame after the set-up has been drawn by the time this frame's update runs.
    if (!framesDrawn_) {
        framesDrawn_ = true;
        return;
    }
    // Listeners run before Finish, so pending_ is still set and a new capture requested from a
    // listener is ignored. With no screen texture nothing is sent, but the scene is still
    // restored.
    if (const auto screen = engine::ScreenCapture::CaptureScreenshotAsTexture()) OnPictureTaken.Invoke(screen->EncodeToPNG());
    Finish();
}

void CanvasScreenshot::Finish() {
    // 7. Everything back, in this order.
    if (auto* target = captured_.Get()) target->renderMode = renderMode_;
    for (const auto& canvas : allOtherCanvas)
        if (auto* c = canvas.Get()) c->SetEnabled(true);
    for (const auto& text : allTexts)
        if (auto* t = text.Get()) t->SetEnabled(true);
    for (const auto& image : allImages)
        if (auto* i = image.Get()) i->SetEnabled(true);
    // A copy means the source was only disabled, so the copy is destroyed; otherwise the source
    // goes back to its recorded parent.
    if (auto* source = source_.Get()) {
        source->SetEnabled(true);
        if (auto* copy = duplicatedTargetUI.Get()) engine::Destroy(copy);
        else source->gameObject()->SetParent(sourceParent_.Get());
    }
    // Must be cleared, or the next capture without a copy would take the copy branch above and not
    // return its canvas to its parent.
    duplicatedTargetUI = nullptr;
    allOtherCanvas.clear();
    allTexts.clear();
    allImages.clear();
    pending_ = false;
}

// The event is static and can outlive this component, so the listener checks its reference before
// use and OnDestroy removes it.
void CardScreenshotOnAlt::Start() {
    subscription_ = CanvasScreenshot::OnPictureTaken.AddListener(
        [self = engine::Ref<CardScreenshotOnAlt>(this)](const std::vector<std::uint8_t>& png) {
            if (self) self->receivePNGScreenShot(png);
        });
}

void CardScreenshotOnAlt::OnDestroy() {
    if (subscription_) CanvasScreenshot::OnPictureTaken.RemoveListener(subscription_);
}

void CardScreenshotOnAlt::Update() {
    if (!engine::Input::GetKeyDown(engine::KeyCode::LeftAlt)) return;
    if (auto* shooter = capture.Get(); shooter && canvasToSreenShot)
        shooter->takeScreenShot(*canvasToSreenShot, CanvasScreenshot::SCREENSHOT_TYPE::IMAGE_AND_TEXT, false);
}

// Receives the picture of any capture, not only those started by the key. Without an editor or a
// current card it leaves lastFile and lastError untouched.
void CardScreenshotOnAlt::receivePNGScreenShot(const std::vector<std::uint8_t>& png) {
    CardCreationManager* editor = card.Get();
    if (!editor || !editor->GetCurrentCard()) return;
    const std::string where =
        folder.empty() ? (std::filesystem::path(engine::Application::persistentDataPath()) / CardImageExport::kFolderName).string()
                       : folder;
    lastFile = CardImageExport::Export(png, *editor->GetCurrentCard(), where, &lastError);
}
