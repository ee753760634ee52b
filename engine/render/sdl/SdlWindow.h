#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Loop.h"
#include "engine/render/SceneDrawBuilder.h"
#include "engine/render/Texture2D.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Window;

namespace engine {

class SdlDrawListRenderer;

// The window backend: a resizable SDL window with an SDL_Renderer, drawing the scene's
// cameras and then its canvases in Render() each frame. Every frame is drawn into a frame
// texture first and then shown, so screenshots can be taken at any time. With
// SDL_VIDEODRIVER=offscreen or dummy (or no display at all) it draws with the software renderer
// straight into a memory surface and shows nothing; such a frame is laid out and turned into
// triangles each frame, but drawn only when it is captured. It reads no events: the input
// backend pumps them.
class SdlWindow final : public LoopSystem {
public:
    struct Options {
        std::string title = "Card Shop";
        int width = 1280;
        int height = 720;
        bool fullScreen = false;
        bool resizable = true;
        // Draw into memory only, whatever the video driver (tests, benchmarks).
        bool offscreen = false;
        // Install the TrueType font provider (Debian fonts, see TtfFontProvider).
        bool loadFonts = true;
        // Draw every frame into memory even with no screen to show it (benchmarks); otherwise
        // a frame in memory is drawn only when it is captured.
        bool drawEveryFrame = false;
        // Keep the pixels of what did not change and draw the rest in pieces (the same pixels
        // as drawing everything; off for comparing the two).
        bool drawShortcuts = true;
    };

    SdlWindow();
    explicit SdlWindow(const Options& options);
    ~SdlWindow() override;
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    void Render() override;
    void EndFrame() override;

    // True when frames go to memory only (no window on a screen).
    bool offscreen() const { return window_ == nullptr; }
    int width() const { return width_; }
    int height() const { return height_; }
    // The width of the main display's desktop mode (the window's size when there is none).
    int mainDisplayWidth() const { return displayWidth_; }
    // The last frame, bottom row first (drawn now if it was not yet).
    std::shared_ptr<Texture2D> CaptureFrame();
    // Triangles of the last frame (all passes), for measurement.
    std::size_t lastTriangleCount() const { return lastTriangles_; }
    // Frames drawn so far (a frame in memory is drawn when captured).
    std::size_t drawnFrames() const { return drawnFrames_; }
    // Share of the screen drawn again in the last frame drawn (for measurement).
    double lastRepaintedShare() const;

private:
    void CreateMemorySurface(int width, int height);
    // Frames go to the memory surface itself (no window to show them).
    bool InMemory() const { return surface_ != nullptr && window_ == nullptr; }
    void ApplyMode(int width, int height, bool fullScreen);
    void EnsureFrameTexture();
    void DrawPendingFrame();
    void RefreshSize();
    void ApplyVSync();

    Options options_;
    bool videoInit_ = false;
    bool installedFonts_ = false;
    SDL_Window* window_ = nullptr;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* frame_ = nullptr;
    int frameWidth_ = 0, frameHeight_ = 0;
    int width_ = 0, height_ = 0;
    int displayWidth_ = 0, displayHeight_ = 0;
    int vsync_ = -1;
    std::unique_ptr<SdlDrawListRenderer> drawer_;
    std::vector<DrawPass> passes_;
    std::size_t lastTriangles_ = 0;
    bool drewFrame_ = false;
    bool framePending_ = false;
    std::size_t drawnFrames_ = 0;
    double frameStart_ = 0.0;
};

}  // namespace engine
