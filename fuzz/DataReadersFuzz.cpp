// Fuzz target of the readers of the shop's data files: the card catalogue's four files, the
// laptop's shops, the news, the price tags, the week and the dialogue string tables. The first
// byte picks the reader, the rest is the file's text, read in place of the shipped one. Any text
// must read or be refused with an error naming its file, never crash, hang or allocate without
// bound. Seeds are the shipped files, each behind its reader's byte.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <string>

#include "engine/assets/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/dialogue/StringTable.h"
#include "game/cards/CardLibraryManager.h"
#include "game/core/TextAccessor.h"
#include "game/core/WeekManager.h"
#include "game/market/ChangeCardPriceManager.h"
#include "game/shop/TagManager.h"
#include "scenes/ZedoRodaEveningAndPost.h"
#include "scenes/ZedoRodaScene.h"
#include "scenes/ZedoRodaTags.h"

namespace {

enum Reader : std::uint8_t { Abilities, Cards, Sets, SetDescriptions, Shops, News, Tags, Week, StringTable, kReaders };

[[noreturn]] void Broken(const char* what, const std::string& detail) {
    std::fprintf(stderr, "data readers fuzz: %s: %s\n", what, detail.c_str());
    std::abort();
}

// The shipped data the readers run beside: the catalogue's other files and its pictures.
struct Shipped {
    std::shared_ptr<TextAccessor> text;
    ChangeCardPriceManager* news = nullptr;
    TagManager* tags = nullptr;
    WeekManager* week = nullptr;
};

Shipped& Data() {
    static Shipped* shipped = [] {
        const char* folder = std::getenv("CARDSHOP_DATA_DIR");
        engine::Assets::SetRoot(folder && *folder ? folder : CARDSHOP_FUZZ_DATA_DIR);
        engine::Log::SetSink([](const engine::LogEntry&) {});  // refusals are the readers' business
        auto* s = new Shipped;
        s->text = TextAccessor::LoadFromData();
        engine::GameObject* holder = engine::GameObject::Create("Readers");
        s->news = &holder->AddComponent<ChangeCardPriceManager>();
        s->tags = &holder->AddComponent<TagManager>();
        s->week = &holder->AddComponent<WeekManager>();
        return s;
    }();
    return *shipped;
}

// A refusal names the file it comes from.
void ExpectNamed(const std::exception& e, const std::string& file) {
    if (std::string(e.what()).find(file) == std::string::npos) Broken("a refusal that does not name its file", e.what());
}

void ReadCatalogue(Reader reader, const std::string& text) {
    TextAccessor data = *Data().text;
    const char* file = "";
    switch (reader) {
        case Abilities: data.abilities = text, file = "abilities.json"; break;
        case Cards: data.cardList = text, file = "cardList.json"; break;
        case Sets: data.setList = text, file = "setList.json"; break;
        default: data.setDesciption = text, file = "setDesciption.json"; break;
    }
    CardLibraryManager::ResetForTests();
    try {
        CardLibraryManager::GenerateLibraryFromFile(data);
    } catch (const std::exception& e) {
        // A refusal names the file, or what the file named and the catalogue lacks: an ability's
        // icon, a set's card (the set loader's own message names the sets and the card).
        const std::string what = e.what();
        if (what.find("picture") == std::string::npos && what.find("The set ") != 0) ExpectNamed(e, file);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    if (size == 0) return 0;
    const auto reader = static_cast<Reader>(bytes[0] % kReaders);
    const std::string text(reinterpret_cast<const char*>(bytes) + 1, size - 1);
    Shipped& shipped = Data();
    try {
        switch (reader) {
            case Abilities:
            case Cards:
            case Sets:
            case SetDescriptions: ReadCatalogue(reader, text); return 0;
            case Shops: (void)ZedoRodaEveningAndPost::ReadShops(text, "scenes/zedoRoda/marketplaceShops"); return 0;
            case News: shipped.news->LoadNewsFromJson(text, "scenes/zedoRoda/news"); return 0;
            case Tags:
                shipped.tags->tags.clear();
                shipped.tags->tagColours.clear();
                shipped.tags->tagSprites.clear();
                ZedoRodaTags::LoadTags(*shipped.tags, text, "scenes/zedoRoda/tags");
                return 0;
            case Week:
                shipped.week->days.clear();
                shipped.week->months.clear();
                ZedoRodaScene::LoadWeek(*shipped.week, text, "scenes/zedoRoda/week.json");
                return 0;
            default: (void)engine::dialogue::StringTable::FromCsv(text, "dialogue/translations/fr-FR/Fuzz.csv"); return 0;
        }
    } catch (const std::exception& e) {
        static const char* const files[] = {"", "", "", "", "marketplaceShops", "news", "tags", "week.json", "Fuzz.csv"};
        ExpectNamed(e, files[reader]);
    }
    return 0;
}
