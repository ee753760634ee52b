#include "game/ui/Billboard.h"

#include "engine/core/NotBuiltYet.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"

void Billboard::Awake() { NOT_BUILT_YET("Billboard (interval jitter and the cursor manager's billboard list)"); }

void Billboard::Update() {
    billboardTimer += engine::Time::deltaTime();
    if (turnedOnce && billboardTimer <= billboardFreq) return;
    billboardTimer = 0.0f;
    turnedOnce = true;
    BillBoard();
}

void Billboard::BillBoard() {
    const engine::Camera* camera = engine::Camera::main();
    if (!camera) return;
    engine::Transform* t = transform();
    const engine::Vector3 toCamera = camera->transform()->position() - t->position();
    if (toCamera.SqrMagnitude() < 1e-8f) return;
    const float tiltBefore = t->eulerAngles().x;
    engine::Quaternion facing = engine::Quaternion::LookRotation(toCamera, engine::Vector3::up()) *
                                engine::Quaternion::Euler(rotationOffset);
    t->SetRotation(facing);
    if (lockX) {
        engine::Vector3 euler = t->eulerAngles();
        euler.x = tiltBefore;
        t->SetEulerAngles(euler);
    }
}
