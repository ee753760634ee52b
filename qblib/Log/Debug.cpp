#include "qblib/Log/Debug.h"

#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/render/LineRenderer.h"

namespace {

constexpr float kLineWidth = 0.02f;

// Keeps the debug lines of the running scenes: each is a line renderer of its own that lasts its
// duration, and at least the frame it was asked for.
class DebugLineDrawer final : public engine::Component {
public:
    struct Line {
        engine::Ref<engine::GameObject> object;
        double expiresAt;
        bool drawn = false;  // a late update has passed since it was asked for
    };

    static DebugLineDrawer& Instance() {
        if (auto* live = instance_.Get()) return *live;
        engine::GameObject* holder = engine::GameObject::Create("*DebugLines");
        engine::GameObject::DontDestroyOnLoad(holder);
        auto& drawer = holder->AddComponent<DebugLineDrawer>();
        instance_ = engine::Ref<DebugLineDrawer>(&drawer);
        return drawer;
    }

    void Add(const engine::Vector3& from, const engine::Vector3& to, const engine::Color& color, float duration) {
        engine::GameObject* object = engine::GameObject::CreateChild(gameObject(), "DebugLine");
        auto& line = object->AddComponent<engine::LineRenderer>();
        line.SetPositions({from, to});
        line.startWidth = line.endWidth = kLineWidth;
        line.startColor = line.endColor = color;
        lines_.push_back({engine::Ref<engine::GameObject>(object), engine::Time::timeAsDouble() + duration});
    }

    // Drawing comes after the late update: a line asked for in this frame is drawn in it.
    void LateUpdate() override {
        const double now = engine::Time::timeAsDouble();
        std::erase_if(lines_, [&](Line& l) {
            if (!l.object) return true;
            if (!l.drawn || now < l.expiresAt) {
                l.drawn = true;
                return false;
            }
            engine::Destroy(l.object.Get());
            return true;
        });
    }

private:
    static inline engine::Ref<DebugLineDrawer> instance_;
    std::vector<Line> lines_;
};

}  // namespace

void Debug::DrawRay(Pass, const engine::Vector3& start, const engine::Vector3& dir, const engine::Color& color,
                    float duration) {
    if constexpr (engine::kDevelopmentBuild) DebugLineDrawer::Instance().Add(start, start + dir, color, duration);
}

void Debug::DrawLine(Pass, const engine::Vector3& start, const engine::Vector3& end, const engine::Color& color,
                     float duration) {
    if constexpr (engine::kDevelopmentBuild) DebugLineDrawer::Instance().Add(start, end, color, duration);
}

bool Debug::isDebugBuild() { return engine::Application::isDevelopmentBuild(); }
