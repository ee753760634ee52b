#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace engine {
class GameObject;
}
namespace MwButtons {
class GenericUIButton;
}

namespace Quillory::RateMeExperience {

namespace Internal {
// Build data: the store ids nothing reads, and the minutes of play before the prompt (0 or less:
// never by itself).
struct RateMeSettings {
    std::string IOSAppID;
    std::string GooglePlayBundleID;
    double ShowRateMeAfterMinutes = 0;
};
}  // namespace Internal

class RateMeView;

// The rate prompt's process-wide manager: it shows the pop-up once per run after the set minutes
// of game time, and whenever the account menu asks.
class RateMeManager : public engine::Component {
public:
    static inline RateMeManager* Instance = nullptr;
    std::shared_ptr<Internal::RateMeSettings> _rateMeSettings;
    // Makes one pop-up (its objects, in the scene on screen) and answers its view.
    std::function<RateMeView*()> _rateMeViewTemplate;

    void Start() override;
    void OnDestroy() override;
    // Another pop-up each call.
    void ShowPopup();

private:
    engine::Routine ShowAfter(float seconds);
};

// The pop-up: leave a rating, contact us, close. On this platform the store's review dialog is
// the game's ratings page in the browser.
class RateMeView : public engine::Component {
public:
    MwButtons::GenericUIButton* _leaveRatingButton = nullptr;
    MwButtons::GenericUIButton* _contactUsButton = nullptr;
    MwButtons::GenericUIButton* _closeButton = nullptr;
    engine::GameObject* _parentObject = nullptr;
    std::string _eventSource = "ql_ps_demo";
    static constexpr const char* _CUSTOM_SCREEN_NAME = "Custom Load Screen";
    static constexpr const char* _NATIVE_SCREEN_NAME = "Native Load Screen";
    bool _hasViewedNativeRateMeModal = false;
    bool _hasSubmittedRating = false;
    bool _isClosing = false;

    // Settings of the build: where ratings are left, and the help page.
    static inline std::string ratingsPageUrl;
    static inline std::string helpPageUrl;

    void Start() override;
    void OnDestroy() override;
    void LeaveRating();
    void ContactUs();
    void OnClosePopupClick();
    void ClosePopup(bool logEvent);
    void OnRatingSubmitted();
    void OnViewedNativeRateMeModal();

private:
    engine::Routine ReviewFlow();
    void Send(int action, const char* buttonText, const char* screenName);
    std::uint64_t leaveHandle_ = 0, contactHandle_ = 0, closeHandle_ = 0, focusHandle_ = 0;
};

}  // namespace Quillory::RateMeExperience
