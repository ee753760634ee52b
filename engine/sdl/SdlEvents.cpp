#include "engine/sdl/SdlEvents.h"

#include <SDL.h>

#include <exception>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/Log.h"

namespace engine {

SdlEvents::SdlEvents() : events_(SDL_INIT_EVENTS) {}

SdlEvents::~SdlEvents() = default;

int SdlEvents::PollAll() {
    int count = 0;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        ++count;
        if (event.type == SDL_QUIT) Application::Quit();
        if (event.type == SDL_WINDOWEVENT && (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED ||
                                              event.window.event == SDL_WINDOWEVENT_FOCUS_LOST))
            Application::NotifyFocusChanged(event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED);
        try {
            listeners_.Invoke(event);
        } catch (const std::exception& e) {
            Log::Error(std::string("SDL event listener failed: ") + e.what());
        }
    }
    return count;
}

}  // namespace engine
