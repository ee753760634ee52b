#pragma once
#include <string>

// The publisher wrapper's information lines. There is no Android system log here: in a
// development build a line goes to the engine log as "[tag] message"; a release build writes none.
class AndroidLogger {
public:
    static void Info(const std::string& tag, const std::string& message);
};
