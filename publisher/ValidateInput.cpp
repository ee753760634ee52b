#include "publisher/ValidateInput.h"

#include <regex>

bool ValidateInput::IsEmail(const std::string& text) {
    // The addr-spec of RFC 5322 in its dot-atom form, which is what a mail-address parser gives
    // back unchanged for a bare address.
    static const std::regex address(
        R"(^[A-Za-z0-9!#$%&'*+/=?^_`{|}~-]+(\.[A-Za-z0-9!#$%&'*+/=?^_`{|}~-]+)*@[A-Za-z0-9]([A-Za-z0-9-]*[A-Za-z0-9])?(\.[A-Za-z0-9]([A-Za-z0-9-]*[A-Za-z0-9])?)*$)");
    return text.size() <= 254 && std::regex_match(text, address);
}
