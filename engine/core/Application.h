#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Event.h"

namespace engine {

// Run-time platform numbers as the game's data and code compare them.
enum class RuntimePlatform : int32_t {
    OSXPlayer = 1,
    WindowsPlayer = 2,
    IPhonePlayer = 8,
    Android = 11,
    LinuxPlayer = 13,
    Switch = 32,
};

// Process-wide application facts and requests.
class Application {
public:
    // The folder for the game's own files: $XDG_DATA_HOME (or ~/.local/share) / company / product.
    // Tests point it at a temporary folder.
    static std::string persistentDataPath();
    static void SetPersistentDataPath(std::string path);

    // The folder of the running program (empty when the system does not tell).
    static std::string executableDirectory();

    static bool isPlaying() { return playing_; }
    static void SetIsPlaying(bool playing) { playing_ = playing; }

    // Asks the loop to stop after the current frame; every live component gets the quit notice.
    static void Quit();
    static bool quitRequested() { return quitRequested_; }
    // Raised once, when the loop delivers the quit notice.
    static Event<>& quitting();
    // Raised when the game's window gains (true) or loses (false) the input focus.
    static Event<bool>& focusChanged();
    // Backend side: the window's focus changed.
    static void NotifyFocusChanged(bool focused) { focusChanged().Invoke(focused); }

    // The game ships as the touch-device store build, so it reports that platform by default;
    // the game's per-platform data keys off this number.
    static RuntimePlatform platform() { return platform_; }
    static void SetPlatform(RuntimePlatform p) { platform_ = p; }

    static const std::string& version();
    static const std::string& productName();
    static const std::string& companyName();
    static const std::string& identifier();
    static bool isDevelopmentBuild();

    // Opens a web or mail address in the desktop's handler. Only http, https and mailto
    // addresses without control characters are opened; anything else is refused and logged.
    // The handler's process is reaped when it ends. Tests replace the opener.
    static void OpenURL(const std::string& url);
    static void SetUrlOpener(std::function<void(const std::string&)> opener);

    // Back to a fresh process state (tests).
    static void Reset();
    // Engine side: the loop marks the quit as delivered.
    static void EngineClearQuit() { quitRequested_ = false; }

private:
    static inline bool playing_ = true;
    static inline bool quitRequested_ = false;
    static inline RuntimePlatform platform_ = RuntimePlatform::Android;
};

}  // namespace engine
