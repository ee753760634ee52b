#pragma once
#include <functional>

namespace engine {

// The size of the drawing surface in pixels and the display it sits on. The window backend
// keeps these current; without one the screen is a fixed 1280 x 720 surface.
class Screen {
public:
    static int width() { return width_; }
    static int height() { return height_; }
    static bool fullScreen() { return fullScreen_; }
    // Width and height of the main display (the desktop mode), in pixels.
    static int mainDisplayWidth() { return displayWidth_; }
    static int mainDisplayHeight() { return displayHeight_; }

    // Requests a window size and mode. The backend applies it; without one the numbers are taken
    // as they stand.
    static void SetResolution(int width, int height, bool fullScreen);
    static void SetFullScreen(bool value);
    // Whether a backend takes the requests (a window); without one they only change the numbers.
    static bool HasModeHandler() { return static_cast<bool>(handler_); }

    // Backend side: report the real surface and display sizes, and receive mode requests.
    static void EngineSetSize(int width, int height);
    static void EngineSetDisplaySize(int width, int height);
    static void EngineSetFullScreenFlag(bool value) { fullScreen_ = value; }
    using ModeHandler = std::function<void(int width, int height, bool fullScreen)>;
    static void EngineSetModeHandler(ModeHandler handler) { handler_ = std::move(handler); }
    // Back to the fixed surface with no backend (tests).
    static void Reset();

private:
    static inline int width_ = 1280;
    static inline int height_ = 720;
    static inline int displayWidth_ = 1920;
    static inline int displayHeight_ = 1080;
    static inline bool fullScreen_ = false;
    static inline ModeHandler handler_;
};

}  // namespace engine
