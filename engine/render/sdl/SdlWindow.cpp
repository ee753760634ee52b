/*
 * Sets up SDL video, a renderer and a draw-list drawer, then turns the scene into pixels once per
 * frame. When no display, window or window renderer can be had, the constructor steps down to a
 * software renderer on a memory surface, and later code asks InMemory() which of the two it has.
 * Render() builds the passes and marks them pending; DrawPendingFrame() turns them into pixels,
 * called either by Render() or later by CaptureFrame(). EndFrame() closes the loop by pacing and
 * by stamping the start of the next frame. Callbacks handed to Screen and ScreenCapture hold this
 * object until the destructor clears them.
 */
#include "engine/render/sdl/SdlWindow.h"
#include "engine/sdl/SdlSubsystem.h"

#include <SDL2/SDL.h>

#include <chrono>
#include <cstring>
#include <stdexcept>
#include <thread>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/ScreenCapture.h"
#include "engine/render/Screen.h"
#include "engine/render/sdl/SdlDrawListRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasDrawer.h"
#include "engine/ui/sdl/TtfFontProvider.h"

namespace engine {

namespace {
// Seconds on a clock that never runs backwards; its zero point is arbitrary, so only differences
// between two readings mean anything.
double Now() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}
// A null name, as from an unset variable or when no video driver is running, counts as not
// headless.
bool IsHeadlessDriverName(const char* driver) {
    return driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
}
bool HeadlessDriver() { return IsHeadlessDriverName(SDL_GetCurrentVideoDriver()); }
}  // namespace

SdlWindow::SdlWindow() : SdlWindow(Options{}) {}

SdlWindow::SdlWindow(const Options& options) : options_(options) {
    const int w = std::max(1, options.width), h = std::max(1, options.height);
    // Asked for no display: draw straight into memory without starting a video driver (the
    // offscreen driver would probe the GL stack for nothing).
    if (IsHeadlessDriverName(SDL_getenv("SDL_VIDEODRIVER"))) options_.offscreen = true;
    if (!options_.offscreen) {
        // Without a runtime folder no Wayland compositor can be reached, and its client library
        // would only print an error before SDL went on to the next driver: it is left out.
        const char* runtime = SDL_getenv("XDG_RUNTIME_DIR");
        // A WAYLAND_DISPLAY that is an absolute path names the socket by itself and needs no
        // runtime folder, so Wayland stays allowed then. A driver chosen through SDL_VIDEODRIVER
        // is also left alone.
        const char* wayland = SDL_getenv("WAYLAND_DISPLAY");
        if (!SDL_getenv("SDL_VIDEODRIVER") && !(runtime && *runtime) && !(wayland && *wayland == '/'))
            SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11,offscreen,dummy");
        std::string error;
        if (SdlSubsystem::Acquire(SDL_INIT_VIDEO, &error)) {
            videoInit_ = true;
        } else {
            Log::Warning("no video device, drawing into memory: " + error);
        }
    }
    // With no display SDL falls back to a driver that shows nothing; its windows would only cost
    // the GL stack, so such a driver is let go and frames are drawn into memory.
    if (videoInit_ && HeadlessDriver()) {
        SdlSubsystem::Release(SDL_INIT_VIDEO);
        // Cleared along with the release so that the destructor does not release the subsystem a
        // second time.
        videoInit_ = false;
    }
    if (videoInit_) {
        SDL_DisplayMode mode;
        if (SDL_GetDesktopDisplayMode(0, &mode) == 0) {
            displayWidth_ = mode.w;
            displayHeight_ = mode.h;
        }
        // With high DPI allowed, the drawable area can have more pixels than the window size asked
        // for, which is why RefreshSize() asks the renderer for its size.
        Uint32 flags = SDL_WINDOW_ALLOW_HIGHDPI;
        if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
        if (options.fullScreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
        window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
        if (window_) {
            // Render targets are required because each frame goes into a texture before it reaches
            // the window.
            renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_TARGETTEXTURE | SDL_RENDERER_ACCELERATED);
            if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
            if (!renderer_) {
                Log::Warning(std::string("no renderer for the window, drawing into memory: ") + SDL_GetError());
                // The window goes too: a non-null window_ would make InMemory() false and send
                // frames to a texture nobody could show.
                SDL_DestroyWindow(window_);
                window_ = nullptr;
            }
        } else {
            Log::Warning(std::string("no window, drawing into memory: ") + SDL_GetError());
        }
    }
    if (!renderer_) CreateMemorySurface(w, h);
    if (!renderer_) throw std::runtime_error(std::string("SDL renderer could not be created: ") + SDL_GetError());
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    // Still zero when no desktop mode could be read, with or without a window; the requested size
    // stands in for it.
    if (displayWidth_ == 0) {
        displayWidth_ = w;
        displayHeight_ = h;
    }
    if (!drawer_) {  // a memory surface made its own
        drawer_ = std::make_unique<SdlDrawListRenderer>(renderer_);
        drawer_->shortcuts = options_.drawShortcuts;
    }
    RefreshSize();
    Screen::EngineSetDisplaySize(displayWidth_, displayHeight_);
    Screen::EngineSetFullScreenFlag(options.fullScreen && window_);
    Screen::EngineSetModeHandler([this](int mw, int mh, bool fs) { ApplyMode(mw, mh, fs); });
    ScreenCapture::EngineSetSource([this] { return CaptureFrame(); });
    if (options.loadFonts) {
        if (auto fonts = TtfFontProvider::Open(TtfFontProvider::Settings::FromEnvironment())) {
            FontProvider::SetCurrent(std::move(fonts));
            installedFonts_ = true;
        }
    }
    ApplyVSync();
}

// Teardown runs from users to owners. The callbacks go first since they capture this object, the
// drawer and texture go before the renderer they depend on, and the renderer goes before the
// surface or window it draws to. Video is released last, and only if this object still holds it.
SdlWindow::~SdlWindow() {
    if (installedFonts_) FontProvider::SetCurrent(nullptr);
    ScreenCapture::EngineSetSource(nullptr);
    Screen::EngineSetModeHandler(nullptr);
    drawer_.reset();
    if (frame_) SDL_DestroyTexture(frame_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
    if (window_) SDL_DestroyWindow(window_);
    if (videoInit_) SdlSubsystem::Release(SDL_INIT_VIDEO);
}

// Builds the new surface and renderer completely before touching the old ones, so a failure at
// either step leaves the members as they were. In the constructor that means renderer_ stays null,
// which the caller turns into an exception.
void SdlWindow::CreateMemorySurface(int w, int h) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return;
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    if (!renderer) {
        SDL_FreeSurface(surface);
        return;
    }
    // A texture belongs to the renderer that made it, so it cannot outlive the swap.
    if (frame_) {
        SDL_DestroyTexture(frame_);
        frame_ = nullptr;
    }
    drawer_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
    renderer_ = renderer;
    surface_ = surface;
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    drawer_ = std::make_unique<SdlDrawListRenderer>(renderer_);
    drawer_->shortcuts = options_.drawShortcuts;
    // The surface is the frame: drawn straight into, and read from when captured.
    drawer_->SetScreenSurface(surface_);
    // The new surface holds no frame yet, so a capture gives null until something has been drawn
    // into it.
    drewFrame_ = false;
}

void SdlWindow::ApplyMode(int w, int h, bool fullScreen) {
    if (window_) {
        SDL_SetWindowFullscreen(window_, fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
        // Desktop full screen keeps the display's own mode, so the requested size matters only for
        // a plain window.
        if (!fullScreen) SDL_SetWindowSize(window_, w, h);
        Screen::EngineSetFullScreenFlag(fullScreen);
    } else {
        CreateMemorySurface(w, h);
        Screen::EngineSetFullScreenFlag(false);
    }
    RefreshSize();
}

// Takes the size in pixels from the renderer. If that fails or is not positive, it uses the memory
// surface's size, or the size in the options when there is no surface, and publishes the result to
// Screen.
void SdlWindow::RefreshSize() {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0 || w <= 0 || h <= 0) {
        w = surface_ ? surface_->w : options_.width;
        h = surface_ ? surface_->h : options_.height;
    }
    width_ = w;
    height_ = h;
    Screen::EngineSetSize(w, h);
}

// Any positive count becomes 1, so going from 1 to 2 changes nothing. vsync_ starts at -1, which
// matches neither 0 nor 1, so the first call with a window always reaches SDL.
void SdlWindow::ApplyVSync() {
    const int wanted = QualitySettings::vSyncCount > 0 ? 1 : 0;
    if (wanted == vsync_ || !window_) return;
    SDL_RenderSetVSync(renderer_, wanted);
    vsync_ = wanted;
}

// Keeps the texture while its size matches the current one. If creation fails, frame_ is null and
// the next call tries again, even at the same size.
void SdlWindow::EnsureFrameTexture() {
    if (InMemory()) return;  // the memory surface is the frame
    if (frame_ && frameWidth_ == width_ && frameHeight_ == height_) return;
    if (frame_) SDL_DestroyTexture(frame_);
    frame_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, width_, height_);
    // The new texture has none of the earlier pixels, so the drawer must not count on parts left
    // from the last frame.
    drawer_->ForgetScreen();
    frameWidth_ = width_;
    frameHeight_ = height_;
    drewFrame_ = false;
}

void SdlWindow::Render() {
    // Zero only until the first EndFrame(), which sets the start of every later frame.
    frameStart_ = frameStart_ == 0.0 ? Now() : frameStart_;
    RefreshSize();
    ApplyVSync();
    ParticleSystem::SimulateAll(Time::deltaTime());
    Canvas::ForceUpdateCanvases();
    SceneDrawBuilder::Build(passes_, width_, height_);
    // Canvas triangles are appended to the last pass, so they are submitted with it after all
    // earlier passes. Build() must therefore leave at least one pass in the list.
    CanvasDrawer::Draw(passes_.back().list, height_);
    lastTriangles_ = 0;
    for (const DrawPass& p : passes_) lastTriangles_ += p.list.triangleCount();
    // A frame nobody can see is drawn only if it is captured.
    framePending_ = true;
    // Otherwise the passes just wait; the next Render() rebuilds them, and a frame not captured by
    // then is never drawn.
    if (window_ || options_.drawEveryFrame) DrawPendingFrame();
    if (window_) {
        SDL_SetRenderTarget(renderer_, nullptr);
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        // Without a frame texture, the window shows this black.
        SDL_RenderClear(renderer_);
        if (frame_) SDL_RenderCopy(renderer_, frame_, nullptr, nullptr);
        SDL_RenderPresent(renderer_);
    }
}

// Clearing the flag first means each built frame is drawn and counted once: two captures after one
// Render() draw it only the first time.
void SdlWindow::DrawPendingFrame() {
    if (!framePending_) return;
    framePending_ = false;
    ++drawnFrames_;
    EnsureFrameTexture();
    for (const DrawPass& p : passes_) drawer_->Submit(p, frame_);
    drewFrame_ = frame_ != nullptr || InMemory();
    SDL_SetRenderTarget(renderer_, nullptr);
    if (InMemory()) SDL_RenderFlush(renderer_);  // the surface holds the whole frame from here
    drawer_->EndFrame();
}

void SdlWindow::EndFrame() {
    // Without vertical sync, hold the frame to the target rate.
    const double now = Now();
    if (window_ && (QualitySettings::vSyncCount <= 0) && QualitySettings::targetFrameRate > 0) {
        // At a target rate of 50 the budget is 0.02 s; if 0.012 s have passed since frameStart_,
        // the thread sleeps for the other 0.008 s.
        const double budget = 1.0 / QualitySettings::targetFrameRate;
        if (now - frameStart_ < budget) std::this_thread::sleep_for(std::chrono::duration<double>(budget - (now - frameStart_)));
    }
    // Read again after the sleep, so the wait is not charged to the next frame.
    frameStart_ = Now();
}

// With 30 of 120 tiles repainted this gives 0.25. With no tiles it reports the whole screen, which
// also avoids dividing by zero.
double SdlWindow::lastRepaintedShare() const {
    return drawer_->tileCount()
               ? static_cast<double>(drawer_->repaintedTiles()) / static_cast<double>(drawer_->tileCount())
               : 1.0;
}

// Returns null when no frame has been drawn yet or when the pixels cannot be read.
std::shared_ptr<Texture2D> SdlWindow::CaptureFrame() {
    DrawPendingFrame();
    if (!drewFrame_ || (!frame_ && !InMemory())) return nullptr;
    // The size comes from the image being read, not from width_ and height_, which may already
    // have moved on after a mode change.
    const int w = InMemory() ? surface_->w : frameWidth_, h = InMemory() ? surface_->h : frameHeight_;
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(w) * h * 4);
    SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
    SDL_SetRenderTarget(renderer_, frame_);  // none: the memory surface
    const int rc = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, rgba.data(), w * 4);
    // Restored before the result is checked, so a failed read leaves the renderer's target
    // unchanged too.
    SDL_SetRenderTarget(renderer_, previous);
    if (rc != 0) {
        Log::Error(std::string("frame could not be read: ") + SDL_GetError());
        return nullptr;
    }
    auto texture = std::make_shared<Texture2D>(w, h);
    texture->LoadTopDownRGBA(w, h, rgba.data());
    return texture;
}

}  // namespace engine
