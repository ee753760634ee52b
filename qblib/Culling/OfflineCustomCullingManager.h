#pragma once
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector3.h"
#include "engine/render/Camera.h"
#include "engine/render/CullingGroup.h"
#include "qblib/Log/QBLog.h"

// Culling whose spheres are prepared ahead (in the editor, by a derived class): each entry holds
// a sphere and the thing it stands for; the derived class hears every visibility change.
template <class T>
class OfflineCustomCullingManager : public engine::Component {
public:
    struct CullableRef {
        engine::Vector3 Pos;
        float Radius = 0.0f;
        T Obj;
        CullableRef(engine::Vector3 pos, float radius, T obj) : Pos(pos), Radius(radius), Obj(std::move(obj)) {}
    };

    static inline QBLog<OfflineCustomCullingManager> Log;
    // Absent until filled.
    std::optional<std::vector<CullableRef>> AllCullableRefs;
    std::unique_ptr<engine::CullingGroup> _cg;
    std::vector<engine::BoundingSphere> allBoundingSpheres;

    virtual void FillAllCullableRefs() = 0;
    virtual void OnStateChanged(const engine::CullingGroupEvent& event) = 0;

    // Starts the culling group on the main camera with one sphere per entry; ends a frame later.
    engine::Routine PrepareCulling() {
        engine::Camera* camera = engine::Camera::main();
        if (!camera) {
            QB_DEV_LOG(Log.Warning, "PrepareCulling needs a main camera; nothing is culled");
            co_return;
        }
        _cg = std::make_unique<engine::CullingGroup>();
        _cg->targetCamera = engine::Ref<engine::Camera>(camera);
        allBoundingSpheres.clear();
        if (AllCullableRefs)
            for (const auto& ref : *AllCullableRefs) allBoundingSpheres.push_back({ref.Pos, ref.Radius});
        _cg->SetBoundingSpheres(&allBoundingSpheres);
        _cg->SetBoundingSphereCount(allBoundingSpheres.size());
        _cg->onStateChanged = [this](const engine::CullingGroupEvent& e) { OnStateChanged(e); };
        co_await engine::NextFrame();
    }

    // The editor's hooks: a reset refills the entries; a check fills them when they are absent.
    void ResetInEditor() {
        AllCullableRefs.emplace();
        FillAllCullableRefs();
    }
    void ValidateInEditor() {
        if (!AllCullableRefs) FillAllCullableRefs();
    }

    void LateUpdate() override {
        if (_cg) _cg->Evaluate();
    }
    void OnDestroy() override {
        if (_cg) _cg->Dispose();
        _cg.reset();
        allBoundingSpheres.clear();
    }
};
