#include "engine/core/Application.h"

#include <filesystem>

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstdlib>
#include <thread>
#include <vector>

#include "engine/core/Log.h"

extern char** environ;

namespace engine {
namespace {
std::string& PersistentOverride() {
    static std::string path;
    return path;
}
std::function<void(const std::string&)>& Opener() {
    static std::function<void(const std::string&)> opener;
    return opener;
}
Event<>& QuitEvent() {
    static Event<> e;
    return e;
}
// Any control character: C0, DEL, and C1 as UTF-8 writes it (0xC2 0x80 to 0xC2 0x9F).
bool HasControlCharacter(const std::string& text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x20 || c == 0x7F) return true;
        if (c == 0xC2 && i + 1 < text.size()) {
            const auto next = static_cast<unsigned char>(text[i + 1]);
            if (next >= 0x80 && next <= 0x9F) return true;
        }
    }
    return false;
}
bool AllowedUrl(const std::string& url) {
    if (HasControlCharacter(url)) return false;
    for (const char* scheme : {"http://", "https://", "mailto:"})
        if (url.rfind(scheme, 0) == 0) return true;
    return false;
}
// Runs the desktop's opener with the address as a single argument: no shell is involved. The
// opener is waited for on a thread of its own, so that it never lingers as a zombie.
void OpenWithDesktop(const std::string& url) {
    std::vector<char*> argv{const_cast<char*>("xdg-open"), const_cast<char*>(url.c_str()), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv.data(), environ) != 0) {
        Log::Warning("Could not open the address: no desktop opener available");
        return;
    }
    std::thread([pid] {
        int status = 0;
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
}
}  // namespace

std::string Application::executableDirectory() {
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : exe.parent_path().string();
}

std::string Application::persistentDataPath() {
    if (!PersistentOverride().empty()) return PersistentOverride();
    std::string base;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) base = xdg;
    else if (const char* home = std::getenv("HOME"); home && *home) base = std::string(home) + "/.local/share";
    else base = ".";
    return base + "/" + companyName() + "/" + productName();
}

void Application::SetPersistentDataPath(std::string path) { PersistentOverride() = std::move(path); }

void Application::Quit() { quitRequested_ = true; }

Event<>& Application::quitting() { return QuitEvent(); }

Event<bool>& Application::focusChanged() {
    static Event<bool> event;
    return event;
}

const std::string& Application::version() {
    static const std::string v = "1.0.0";
    return v;
}
const std::string& Application::productName() {
    static const std::string v = "Card Shop";
    return v;
}
const std::string& Application::companyName() {
    static const std::string v = "CardShopStudio";
    return v;
}
const std::string& Application::identifier() {
    static const std::string v = "org.cardshop.game";
    return v;
}
bool Application::isDevelopmentBuild() { return kDevelopmentBuild; }

void Application::OpenURL(const std::string& url) {
    if (!AllowedUrl(url)) {
        Log::Warning("Refused to open an address that is not a web or mail address, or holds a control character");
        return;
    }
    if (Opener()) Opener()(url);
    else OpenWithDesktop(url);
}

void Application::SetUrlOpener(std::function<void(const std::string&)> opener) { Opener() = std::move(opener); }

void Application::Reset() {
    playing_ = true;
    quitRequested_ = false;
    platform_ = RuntimePlatform::Android;
    PersistentOverride().clear();
    Opener() = nullptr;
    QuitEvent().RemoveAllListeners();
    focusChanged().RemoveAllListeners();
}

}  // namespace engine
