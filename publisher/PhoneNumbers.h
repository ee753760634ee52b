#pragma once
#include <cstdint>
#include <optional>
#include <string>

// Phone numbers of the login: parsed for the player's region and formatted as E.164 for the
// account service or INTERNATIONAL for the screens (the phone-number library, loaded from its
// module "libcardshop-phonenumbers.so" beside the game the first time a number is read).
class PhoneNumbers {
public:
    enum class Format { E164 = 0, International = 1 };
    // Nothing when the text is not a possible number of the region (or the module is missing).
    static std::optional<std::string> Formatted(const std::string& number, std::string region, Format format);
    static std::int32_t CountryCodeForRegion(std::string region);
};
