#include "engine/core/Object.h"

#include <atomic>

namespace engine {
namespace {
std::atomic<std::int64_t> g_nextInstanceId{1};
}

Object::Object() : token_(std::make_shared<LifeToken>()), instanceId_(g_nextInstanceId++) {}

Object::~Object() {
    alive_ = false;
    MutableToken().alive = false;
    MutableToken().freed = true;
}

}  // namespace engine
