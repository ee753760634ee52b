/*
 * Hands the chosen channel to the controller's account creation by phone, if a controller is set.
 */
#include "publisher/CreatePhoneView.h"

#include "publisher/Controller.h"

void CreatePhoneView::Awake() {
    View::Awake();
    viewId = QLVintaroDemo::ViewIds::CreatePhone;
}

void CreatePhoneView::Send(PhoneChannelType channel) {
    if (controller) controller->OnPhoneCreateClicked(channel);
}
