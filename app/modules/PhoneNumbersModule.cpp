// The phone-number library behind a small C interface, built as a module the game loads only
// when a phone number is first read (publisher/PhoneNumbers): the library and what it brings
// (protocol buffers, ICU) then cost nothing to a run that never types one.
#include <phonenumbers/phonenumberutil.h>

#include <cstring>
#include <string>

extern "C" {

// Parses the number for the region; writes E.164 (format 0) or INTERNATIONAL (1) into out.
// Answers 1 when it is a possible number and fitted, else 0.
__attribute__((visibility("default"))) int cardshop_phone_format(const char* number, const char* region, int format,
                                                                 char* out, std::size_t outSize) {
    using i18n::phonenumbers::PhoneNumber;
    using i18n::phonenumbers::PhoneNumberUtil;
    const PhoneNumberUtil* util = PhoneNumberUtil::GetInstance();
    PhoneNumber parsed;
    if (util->Parse(number, region, &parsed) != PhoneNumberUtil::NO_PARSING_ERROR || !util->IsPossibleNumber(parsed))
        return 0;
    std::string text;
    util->Format(parsed, format == 0 ? PhoneNumberUtil::E164 : PhoneNumberUtil::INTERNATIONAL, &text);
    if (text.size() + 1 > outSize) return 0;
    std::memcpy(out, text.c_str(), text.size() + 1);
    return 1;
}

// The international calling code of a region (0 for an unknown one).
__attribute__((visibility("default"))) int cardshop_phone_country_code(const char* region) {
    return i18n::phonenumbers::PhoneNumberUtil::GetInstance()->GetCountryCodeForRegion(region);
}
}
