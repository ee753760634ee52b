#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "publisher/QLVintaroAPI.h"
#include "publisher/ServiceResponses.h"
#include "publisher/ViewIds.h"

namespace engine {
class Text;
}
namespace QLVintaroDemo {
class Controller;
}

// The base of every login-scene view: where its errors are written, and whether its controls
// take input (the busy signal turns them off).
class View : public engine::Component {
public:
    std::vector<engine::Text*> errorTexts;
    QLVintaroDemo::Controller* controller = nullptr;
    QLVintaroDemo::ViewIds viewId{};
    QLVintaroDemo::ViewIds ViewId() const { return viewId; }

    void Awake() override;
    void OnDisable() override;
    virtual void PopulateWithError(EventIds id, std::int64_t status, const ErrorResponse& error);
    virtual void PopulateWithError(EventIds id, std::int64_t status, const std::string& message);
    void PopulateWithConnectionError(EventIds id, std::int64_t status, const std::string& errorText);
    void ToggleUI(bool on);
    // Whether the controls take input now (no busy signal over them).
    bool Interactive() const;
    void OnTosClicked();
    void OnPrivacyPolicyClicked();
    void OnHavingTroubleClicked();

    // The texts shown (tests and screenshots).
    std::string ErrorShown() const;

protected:
    void ShowError(const std::string& text);
};
