#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/math/Color.h"
#include "publisher/View.h"

namespace engine {
class GameObject;
class InputField;
class Text;
}  // namespace engine

// Shared by the two one-time-code views. The code is typed one character per field; a view may
// show the entry in up to four layouts (`OTP0`..`OTP3`), each a complete set of fields. Focus
// follows the typing along a set, and the code goes to the controller as soon as every field of
// the set being typed in holds something. "Send again" counts down before it can be used again.
class CodeView : public View {
public:
    std::vector<engine::InputField*> OTP0, OTP1, OTP2, OTP3;
    std::vector<std::vector<engine::InputField*>> otpFieldSets;
    std::vector<engine::Text*> PhoneNumbers;
    engine::GameObject* SendAgain = nullptr;
    // Each label's object carries the control that makes it clickable (turned off while counting).
    std::vector<engine::Text*> SendAgainCountdownText;
    std::vector<engine::GameObject*> BottomOTPBorder;
    std::int32_t countdownTime = 30;
    engine::RoutineHandle countdownRoutine;
    engine::Color qlError{0.9372549f, 0.2627451f, 0.13725491f, 1.0f};
    engine::Color qlOrange{0.95686275f, 0.45882353f, 0.12941177f, 1.0f};
    engine::Color qlWaiting{0.627451f, 0.627451f, 0.627451f, 1.0f};

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;
    void _valueChanged(std::size_t set, std::size_t field);
    void ClickSendAgain();
    void OnBackClicked();
    void DisplayOTPError();
    void _updateOTPBorderColor(engine::Color colour);
    // Whether "send again" can be clicked now.
    bool SendAgainActive() const { return remainingAt_ < 0.0; }

protected:
    virtual void SubmitCode(const std::string& code) = 0;
    virtual void RequestCodeAgain() = 0;
    virtual QLVintaroDemo::ViewIds BackView() const = 0;

private:
    void _initializeOTPFields();
    bool _areAllFieldsFilled(std::size_t set) const;
    std::string _getOTP(std::size_t set) const;
    void _deselectAllFields();
    void _resetFields();
    void SetSendAgainLabels(const std::string& text, engine::Color colour, bool clickable);
    engine::Routine _resendCountdown(std::int32_t from);

    // The unscaled time at which the count reaches zero; negative when no count runs. The count
    // goes on while the view is hidden and picks up from there when it is shown again.
    double remainingAt_ = -1.0;
    std::vector<std::pair<engine::InputField*, std::uint64_t>> subscriptions_;
};
