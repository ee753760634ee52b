#pragma once
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "publisher/QLVintaroAPI.h"
#include "publisher/View.h"

namespace engine {
class GameObject;
class InputField;
}

// Shared by the two channel views: the number as typed on the landing view, formatted for the
// screen afresh each time the view is shown; the channel buttons send the code.
class PhoneView : public View {
public:
    std::vector<engine::InputField*> phoneDisplay;
    std::vector<engine::GameObject*> whatsAppButtons;
    std::string userInput;
    void OnEnable() override;
    void OnDisable() override;
    void OnClickSendText() { Send(PhoneChannelType::SMS); }
    void OnClickSendWhatsApp() { Send(PhoneChannelType::WhatsApp); }
    void OnBackClicked();

protected:
    virtual void Send(PhoneChannelType channel) = 0;
    virtual QLVintaroDemo::ViewIds BackView() const = 0;

private:
    std::vector<std::pair<engine::InputField*, engine::Event<const std::string&>::Handle>> copies_;
};
