#include "engine/core/Loop.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "engine/core/Application.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/ProfilerCounters.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"

namespace engine {

Loop::Loop() { MainThreadQueue::Main().BindToCurrentThread(); }

Loop::~Loop() = default;

void Loop::AddSystem(LoopSystem* system) { systems_.push_back(system); }

void Loop::RemoveSystem(LoopSystem* system) { std::erase(systems_, system); }

void Loop::Step(float realDelta) {
    if (!running_) return;
    auto& runtime = Runtime::Get();
    auto& routines = RoutineScheduler::Instance();
    using clock = std::chrono::steady_clock;
    const auto frameStart = clock::now();
    for (auto* s : systems_) s->BeginFrame();
    const auto updateStart = clock::now();
    Time::Advance(realDelta);
    MainThreadQueue::Main().Pump();
    SceneManager::Update();
    runtime.RunStartPass();
    runtime.RunUpdate();
    routines.ResumeFrame();
    runtime.RunLateUpdate();
    runtime.ProcessDestroyQueue();
    const auto drawStart = clock::now();
    for (auto* s : systems_) s->Render();
    const auto drawEnd = clock::now();
    routines.ResumeEndOfFrame();
    runtime.ProcessDestroyQueue();
    for (auto* s : systems_) s->EndFrame();
    const auto ns = [](clock::duration d) { return std::chrono::duration_cast<std::chrono::nanoseconds>(d).count(); };
    ProfilerCounters::RecordFrame(ns(clock::now() - frameStart), ns(drawStart - updateStart), ns(drawEnd - drawStart));
    if (Application::quitRequested()) {
        Application::quitting().Invoke();
        runtime.SendQuitNotice();
        running_ = false;
    }
}

int Loop::Run(int targetFrameRate) {
    using clock = std::chrono::steady_clock;
    auto last = clock::now();
    const auto frameBudget = targetFrameRate > 0 ? std::chrono::duration<double>(1.0 / targetFrameRate)
                                                 : std::chrono::duration<double>(0);
    while (running_) {
        const auto frameStart = clock::now();
        const float dt = std::chrono::duration<float>(frameStart - last).count();
        last = frameStart;
        Step(dt);
        if (targetFrameRate > 0) {
            const auto elapsed = clock::now() - frameStart;
            if (elapsed < frameBudget)
                std::this_thread::sleep_for(frameBudget - elapsed);
        }
    }
    return 0;
}

}  // namespace engine
