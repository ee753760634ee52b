#include "publisher/ContextPlugin.h"

#include <ctime>
#include <locale>

#include "publisher/SegmentAPI.h"

namespace {
// A culture name such as "en-AU" from the process's locale ("en_AU.UTF-8"), "en-US" when unset.
std::string CultureName() {
    const char* lang = std::getenv("LC_ALL");
    if (!lang || !*lang) lang = std::getenv("LANG");
    std::string name = lang && *lang ? lang : "en_US";
    name = name.substr(0, name.find('.'));
    if (name == "C" || name == "POSIX") name = "en_US";
    for (char& c : name)
        if (c == '_') c = '-';
    return name;
}

std::string TimeZoneName() {
    tzset();
    return tzname[0] ? tzname[0] : "UTC";
}
}  // namespace

engine::sdk::OrderedJson ContextPlugin::Execute(engine::sdk::OrderedJson event) const {
    auto& context = event["context"];
    if (!context.is_object()) context = engine::sdk::OrderedJson::object();
    context["locale"] = CultureName();
    context["timezone"] = TimeZoneName();
    for (const auto& key : SegmentAPI::globalContextOrder) context[key] = SegmentAPI::globalContextData[key];
    return event;
}
