/*
 * Identifies itself as the update view once the base is set up, and opens the configured store
 * page.
 */
#include "publisher/UpdateGameView.h"

#include "engine/core/Application.h"
#include "publisher/Controller.h"

void UpdateGameView::Awake() {
    View::Awake();
    viewId = QLVintaroDemo::ViewIds::UpdateGame;
}

void UpdateGameView::UpdateMyApp() { engine::Application::OpenURL(_appUpdateSettings.GetGooglePlayUrl()); }
