#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"

class CardCreationManager;
namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

// Captures one screen canvas as a PNG: every other canvas is hidden for the frame, the canvas's
// texts or images may be hidden too, and after the frame is drawn the screen's pixels go to every
// subscriber of OnPictureTaken; then everything is put back as it was.
class CanvasScreenshot : public engine::Component {
public:
    enum class SCREENSHOT_TYPE { IMAGE_AND_TEXT, IMAGE_ONLY, TEXT_ONLY };

    static inline engine::Event<const std::vector<std::uint8_t>&> OnPictureTaken;

    engine::Ref<engine::GameObject> duplicatedTargetUI;
    std::vector<engine::Ref<engine::Image>> allImages;
    std::vector<engine::Ref<engine::Text>> allTexts;
    std::vector<engine::Ref<engine::Canvas>> allOtherCanvas;
    // Makes the copy of a canvas's object that a capture with a new instance shows (the scene's
    // own way to build that canvas again; with none, the canvas itself is captured).
    std::function<engine::GameObject*(const engine::GameObject& source)> duplicateUI;

    void takeScreenShot(engine::Canvas& canvasPanel, SCREENSHOT_TYPE screenShotType, bool createNewInstance);
    bool capturing() const { return pending_; }
    // The frame with the canvas alone has been drawn: the capture and the undoing.
    void Update() override;

    static std::vector<engine::Canvas*> getAllCanvasInScene();
    static std::vector<engine::Image*> getAllImagesFromCanvas(const engine::GameObject& object);
    static std::vector<engine::Text*> getAllTextsFromCanvas(const engine::GameObject& object);
    static void showCanvasExcept(const std::vector<engine::Canvas*>& list, const engine::Canvas* except, bool enable);
    static void resetPosAndRot(engine::GameObject& object);

private:
    void Finish();

    bool pending_ = false;
    bool framesDrawn_ = false;
    engine::Ref<engine::Canvas> source_, captured_;
    engine::Ref<engine::GameObject> sourceParent_;
    engine::Canvas::RenderMode renderMode_ = engine::Canvas::RenderMode::ScreenSpaceOverlay;
};

// In the developer scene: Left Alt captures the canvas of the export card view and writes the
// picture as the edited card's image (CardImageExport).
class CardScreenshotOnAlt : public engine::Component {
public:
    engine::Ref<engine::Canvas> canvasToSreenShot;
    engine::Ref<CardCreationManager> card;
    engine::Ref<CanvasScreenshot> capture;
    // Where the pictures go: the persistent data folder's "CardImages" unless set.
    std::string folder;
    // The last export's file, or why there was none.
    std::string lastFile, lastError;

    void Start() override;
    void OnDestroy() override;
    void Update() override;
    void receivePNGScreenShot(const std::vector<std::uint8_t>& png);

private:
    engine::Event<const std::vector<std::uint8_t>&>::Handle subscription_ = 0;
};
