#pragma once
#include <cstdint>

namespace QLVintaroDemo {

// The login scene's views, the keys of the controller's view table.
enum class ViewIds : std::int32_t {
    Loading = 0,
    Login,
    LoginLanding,
    LoginEmail,
    LoginPhone,
    LoginOTP,
    CreateLanding,
    CreateEmail,
    CreatePhone,
    CreateOTP,
    UpdateGame,
};

}  // namespace QLVintaroDemo
