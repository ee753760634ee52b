#pragma once
#include <string>

class ValidateInput {
public:
    // True for a plain mail address (local part, "@", domain) that is the whole text: a display
    // name with the address in angle brackets, a phone number or an empty text is not one.
    static bool IsEmail(const std::string& text);
};
