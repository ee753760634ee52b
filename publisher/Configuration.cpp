#include "publisher/Configuration.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "publisher/WebAuthenticationFlow.h"

void Configuration::Start() {
    if (!appConfig) return;
    engine::GameObject* controller = engine::GameObject::Find("Controller");
    engine::Transform* login = controller ? controller->transform()->Find("Login") : nullptr;
    auto* flow = login ? login->gameObject()->GetComponent<WebAuthenticationFlow>() : nullptr;
    if (!flow) return;
    auto& api = appConfig->qlVintaroApiConfig;
    flow->clientId = api.androidClientId;
    flow->redirectUri = api.redirectURL();
    flow->apiConfig = &api;
}
