/*
 * Asks the controller to start a phone login over the chosen channel.
 */
#include "publisher/LoginPhoneView.h"

#include "publisher/Controller.h"

void LoginPhoneView::Awake() {
    View::Awake();
    viewId = QLVintaroDemo::ViewIds::LoginPhone;
}

void LoginPhoneView::Send(PhoneChannelType channel) {
    if (controller) controller->OnPhoneLoginClicked(channel);
}
