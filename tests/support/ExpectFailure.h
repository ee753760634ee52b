#pragma once
#include <gtest/gtest.h>

#include <exception>
#include <string>

namespace testsupport {

// Runs the call and expects it to fail with exactly that message.
template <class F>
void ExpectFailureMessage(F&& call, const std::string& message) {
    try {
        call();
        ADD_FAILURE() << "no exception; expected: " << message;
    } catch (const std::exception& e) {
        EXPECT_EQ(std::string(e.what()), message);
    }
}

}  // namespace testsupport
