/*
 * Simulates a short chain of points and hands the live ones to a line renderer on the same object.
 * Each frame moves the points by their drifts, and a timed step shifts places and drifts one index
 * along and gives the head a new drift. The chain grows by one point per step until it is full.
 */
#include "game/room/Streamer.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/render/LineRenderer.h"
#include "game/core/RandomUtility.h"

engine::Vector3 Streamer::NewDrift() const {
    engine::Vector3 d{RandomUtility::Range(-1.0f, 1.0f), allAdded ? 0.0f : RandomUtility::Range(0.0f, 1.0f),
                      RandomUtility::Range(-1.0f, 1.0f)};
    d = d.Normalized();
    // The rise is added after scaling, so spread does not weaken it: with the defaults, y lies
    // between 0.3 and 0.35.
    return {d.x * spread, d.y * spread + riseSpeed, d.z * spread};
}

void Streamer::Reset() {
    const int count = std::max(1, numberOfSegments);
    // At least one point stays live, since Step and Update write to index 0.
    points = std::clamp(currentNumberOfPoints, 1, count);
    allAdded = points >= count;
    positions.assign(static_cast<std::size_t>(count), engine::Vector3::zero());
    drifts.assign(static_cast<std::size_t>(count), engine::Vector3::zero());
    for (int i = 0; i < points; ++i) drifts[static_cast<std::size_t>(i)] = NewDrift();
    stepTimer = 0.0f;
    Show();
}

void Streamer::OnEnable() {
    Reset();
    if (auto* line = GetComponent<engine::LineRenderer>()) {
        line->startWidth = initWidth;
        line->endWidth = initWidth;
    }
}

void Streamer::Start() { Reset(); }

void Streamer::Step() {
    if (!allAdded) {
        ++points;
        allAdded = points >= static_cast<int>(positions.size());
    }
    // Runs from the tail so that each point reads its neighbour before that one is overwritten;
    // going forwards would copy the head into all of them.
    for (int i = points - 1; i >= 1; --i) {
        positions[static_cast<std::size_t>(i)] = positions[static_cast<std::size_t>(i - 1)];
        drifts[static_cast<std::size_t>(i)] =
            drifts[static_cast<std::size_t>(i - 1)] * RandomUtility::Range(chaosFactorMin, chaosFactorMax);
    }
    drifts[0] = NewDrift();
}

void Streamer::Update() {
    if (positions.empty()) return;
    const float dt = engine::Time::deltaTime();
    stepTimer += dt;
    if (stepTimer > updateSpeed) {
        // Subtracting keeps the excess: a timer at 0.13 with a step of 0.1 carries 0.03 on.
        stepTimer -= updateSpeed;
        Step();
    }
    for (int i = 1; i < points; ++i) positions[static_cast<std::size_t>(i)] += drifts[static_cast<std::size_t>(i)] * dt;
    // The head stays at the origin; its drift takes effect once a step passes it to point 1.
    positions[0] = engine::Vector3::zero();
    Show();
}

void Streamer::Show() {
    auto* line = GetComponent<engine::LineRenderer>();
    if (!line) return;
    line->useWorldSpace = false;
    line->SetPositions(std::vector<engine::Vector3>(positions.begin(), positions.begin() + points));
}
