#include "engine/testing/HeadlessGame.h"

#include "engine/audio/AudioListener.h"
#include "engine/core/Application.h"
#include "engine/core/ExecutionOrder.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/Cursor.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Screen.h"
#include "engine/ui/FontProvider.h"
#include "engine/ui/Text.h"

namespace engine::test {

void HeadlessGame::ResetEngineState() {
    SceneManager::Reset();
    Time::Reset();
    Application::Reset();
    Input::Reset();
    Cursor::Reset();
    AudioListener::Reset();
    Physics2D::Reset();
    Camera::SetCurrent(nullptr);
    Screen::Reset();
    QualitySettings::Reset();
    RenderSettings::Reset();
    FontProvider::SetCurrent(nullptr);
    Text::ResetCurrencySign();
}

HeadlessGame::HeadlessGame(float frameDelta) : frameDelta_(frameDelta) {
    ResetEngineState();
    // Devices are read first, then the 2D trigger checks, drawing and sound.
    loop_.AddSystem(&inputSystem_);
    loop_.AddSystem(&physics_);
    SetRenderSystem(nullptr);
    loop_.AddSystem(&audioSystem_);
    scene_ = SceneManager::CreateScene("Test");
    scene_->EngineSetBuilding(true);
}

HeadlessGame::~HeadlessGame() {
    loop_.RemoveSystem(&audioSystem_);
    loop_.RemoveSystem(&inputSystem_);
    SceneManager::Reset();
    Time::Reset();
    Physics2D::Reset();
}

void HeadlessGame::SetRenderSystem(LoopSystem* system) {
    if (renderSystem_) loop_.RemoveSystem(renderSystem_);
    renderSystem_ = system ? system : &headlessRenderer_;
    loop_.AddSystem(renderSystem_);
}

GameObject& HeadlessGame::Spawn(const std::string& name) { return *GameObject::Create(name, scene_); }

GameObject& HeadlessGame::SpawnChild(GameObject& parent, const std::string& name) {
    return *GameObject::CreateChild(&parent, name);
}

void HeadlessGame::Start() {
    if (started_) return;
    started_ = true;
    scene_->EngineSetBuilding(false);
    Runtime::Get().AwakeScene(*scene_);
}

void HeadlessGame::Step(int frames) {
    Start();
    for (int i = 0; i < frames; ++i) loop_.Step(frameDelta_);
}

void HeadlessGame::StepSeconds(float seconds) {
    Start();
    pendingSeconds_ += seconds;
    while (pendingSeconds_ >= frameDelta_ * 0.5f) {
        loop_.Step(frameDelta_);
        pendingSeconds_ -= frameDelta_;
    }
}

}  // namespace engine::test
