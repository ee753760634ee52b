/*
 * Turns the object about its own z axis in proportion to frame time: at -360, a 0.02 s frame adds
 * -7.2 degrees.
 */
#include "publisher/Spinner.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"

void Spinner::Update() {
    auto* t = gameObject()->transform();
    t->SetLocalRotation(t->localRotation() * engine::Quaternion::Euler(0.0f, 0.0f, anglePerSecond * engine::Time::deltaTime()));
}
