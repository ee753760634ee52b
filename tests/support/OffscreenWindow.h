#pragma once
#include <cstdlib>
#include <memory>

#include "engine/render/sdl/SdlWindow.h"

namespace testsupport {

// A window drawn into memory (the offscreen video driver unless one is set), at the size the
// screenshots are taken at.
inline std::unique_ptr<engine::SdlWindow> OffscreenWindow(int width = 1280, int height = 720) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    engine::SdlWindow::Options options;
    options.width = width;
    options.height = height;
    return std::make_unique<engine::SdlWindow>(options);
}

}  // namespace testsupport
