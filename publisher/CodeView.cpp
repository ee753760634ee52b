#include "publisher/CodeView.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/ui/GenericUIButton.h"
#include "publisher/Controller.h"
#include "publisher/LoginTexts.h"

void CodeView::Awake() {
    View::Awake();
    _initializeOTPFields();
}

void CodeView::_initializeOTPFields() {
    otpFieldSets = {OTP0, OTP1, OTP2, OTP3};
    for (std::size_t s = 0; s < otpFieldSets.size(); ++s)
        for (std::size_t f = 0; f < otpFieldSets[s].size(); ++f) {
            engine::InputField* field = otpFieldSets[s][f];
            if (!field) continue;
            subscriptions_.emplace_back(field, field->onValueChanged.AddListener([this, s, f](const std::string&) {
                _valueChanged(s, f);
            }));
        }
}

void CodeView::OnDestroy() {
    for (auto& [field, handle] : subscriptions_) field->onValueChanged.RemoveListener(handle);
    subscriptions_.clear();
}

void CodeView::OnEnable() {
    const std::string shown =
        controller ? controller->GetFormattedUserPhone(QLVintaroDemo::PhoneNumberFormat::INTERNATIONAL).value_or(controller->phone)
                   : std::string();
    for (auto* t : PhoneNumbers)
        if (t) t->SetText(shown);
    // Hiding the view stopped the count; it goes on from where the clock says it is now.
    if (remainingAt_ >= 0.0) {
        StopRoutine(countdownRoutine);
        const double left = remainingAt_ - engine::Time::unscaledTimeAsDouble();
        countdownRoutine = StartRoutine(_resendCountdown(static_cast<std::int32_t>(std::ceil(std::max(0.0, left)))));
    }
}

void CodeView::_valueChanged(std::size_t set, std::size_t field) {
    if (set >= otpFieldSets.size() || field >= otpFieldSets[set].size()) return;
    const auto& fields = otpFieldSets[set];
    engine::InputField* changed = fields[field];
    if (!changed) return;
    // Counted in characters, not bytes: a code field holds one character.
    std::size_t characters = 0;
    for (unsigned char c : changed->text())
        if ((c & 0xC0) != 0x80) ++characters;
    if (field + 1 < fields.size() && characters == 1) {
        if (fields[field + 1]) fields[field + 1]->ActivateInputField();
    } else if (field > 0 && characters == 0) {
        if (fields[field - 1]) fields[field - 1]->ActivateInputField();
    }
    if (_areAllFieldsFilled(set)) {
        SubmitCode(_getOTP(set));
        _deselectAllFields();
    }
}

bool CodeView::_areAllFieldsFilled(std::size_t set) const {
    const auto& fields = otpFieldSets[set];
    if (fields.empty()) return false;
    for (auto* f : fields)
        if (!f || f->text().empty()) return false;
    return true;
}

std::string CodeView::_getOTP(std::size_t set) const {
    std::string code;
    for (auto* f : otpFieldSets[set]) code += f->text();
    return code;
}

void CodeView::_deselectAllFields() {
    for (const auto& fields : otpFieldSets)
        for (auto* f : fields)
            if (f) f->DeactivateInputField();
}

void CodeView::_resetFields() {
    for (auto* t : errorTexts)
        if (t) t->gameObject()->SetActive(false);
    for (const auto& fields : otpFieldSets)
        for (auto* f : fields)
            if (f) f->SetTextWithoutNotify("");
}

void CodeView::ClickSendAgain() {
    StopRoutine(countdownRoutine);
    SetSendAgainLabels(LoginTexts::Get("Resend in {0}", countdownTime), qlWaiting, false);
    remainingAt_ = engine::Time::unscaledTimeAsDouble() + countdownTime;
    countdownRoutine = StartRoutine(_resendCountdown(countdownTime));
    RequestCodeAgain();
}

engine::Routine CodeView::_resendCountdown(std::int32_t remaining) {
    for (;;) {
        if (remaining < 1) {
            remainingAt_ = -1.0;
            SetSendAgainLabels(LoginTexts::Get("Send Again"), qlOrange, true);
            co_return;
        }
        SetSendAgainLabels(LoginTexts::Get("Resend in {0}", remaining), qlWaiting, false);
        co_await engine::WaitForSecondsRealtime(1.0f);
        --remaining;
    }
}

void CodeView::SetSendAgainLabels(const std::string& text, engine::Color colour, bool clickable) {
    for (auto* t : SendAgainCountdownText) {
        if (!t) continue;
        t->SetText(text);
        t->color = colour;
        if (auto* trigger = t->gameObject()->GetComponentInParent<MwButtons::GenericUIButton>()) trigger->SetEnabled(clickable);
    }
}

void CodeView::OnBackClicked() {
    _resetFields();
    if (controller) controller->DisplayView(BackView());
}

void CodeView::DisplayOTPError() {
    for (auto* t : errorTexts) {
        if (!t) continue;
        t->gameObject()->SetActive(true);
        if (t->text().empty()) t->SetText(LoginTexts::Get("The code is not right. Check it, or ask for a new one."));
    }
    _updateOTPBorderColor(qlError);
}

void CodeView::_updateOTPBorderColor(engine::Color colour) {
    for (auto* border : BottomOTPBorder)
        if (border)
            if (auto* image = border->GetComponent<engine::Image>()) image->color = colour;
}
