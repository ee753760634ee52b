/*
 * Turns the catalogue and the set editor's sets into JSON text and stores it in the data folder.
 * Both saves follow the same path: rows are built, a text function lays them out, and
 * WriteAndReload writes the file and feeds it to the library's loader. Sets pass through
 * MakeSetRows first, which needs the rows from ReadSetRows to carry over the fields the editor
 * does not hold.
 */
#include "devtools/CatalogueFiles.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <functional>

#include "engine/storage/File.h"
#include "engine/render/Sprite.h"
#include "game/cards/CardLibraryManager.h"
#include "game/core/JsonHelper.h"

#include <nlohmann/json.hpp>

namespace {

std::string PathIn(const std::string& folder, const char* file) { return (std::filesystem::path(folder) / file).string(); }

// Writes the text in place of the file, then has the game read it; on a refusal the earlier
// bytes go back and the reader's reason is raised.
void WriteAndReload(const std::string& path, const std::string& text, const std::function<void(const std::string&)>& reload) {
    // Existence is noted apart from the content, because an empty file and no file both give an
    // empty string but are undone differently: one is rewritten, the other deleted.
    const bool existed = engine::File::Exists(path);
    const std::string before = existed ? engine::File::ReadAllText(path) : std::string();
    engine::File::WriteAllText(path, text);
    try {
        // The text is read back from disk, so the loader checks what was stored and not the string
        // in memory.
        reload(engine::File::ReadAllText(path));
    } catch (...) {
        if (!existed) {
            engine::File::Delete(path);
            throw;
        }
        engine::File::WriteAllText(path, before);
        // The failed load may have changed the library already, so the earlier text is loaded
        // again before the first error goes on to the caller.
        reload(before);
        throw;
    }
}

// A float as the data files write it: its shortest form ("-0.04", "1.0"), not the double nearest
// to the float.
double Shortest(float value) {
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    double out = 0.0;
    std::from_chars(text, end, out);
    return out;
}

// The files' own layout: fields in the order the files list them, four-space indents.
std::string FileText(const nlohmann::ordered_json& items) {
    // ordered_json keeps insertion order; the plain json type would sort the keys by name.
    nlohmann::ordered_json doc;
    doc["Items"] = items;
    return doc.dump(4) + "\n";
}

std::string CardListText(const std::vector<Types::JsonCard>& rows) {
    nlohmann::ordered_json items = nlohmann::ordered_json::array();
    for (const auto& r : rows)
        items.push_back({{"id", r.id}, {"name", r.name}, {"artistName", r.artistName}, {"power", r.power},
                         {"ability", r.ability}, {"rarity", r.rarity}, {"colour", r.colour},
                         {"description", r.description}, {"image", r.image}, {"artSize", Shortest(r.artSize)},
                         {"artXPosition", Shortest(r.artXPosition)}, {"artYPosition", Shortest(r.artYPosition)}});
    return FileText(items);
}

std::string SetListText(const std::vector<Types::SetJson>& rows) {
    nlohmann::ordered_json items = nlohmann::ordered_json::array();
    for (const auto& r : rows) {
        nlohmann::ordered_json row = {{"id", r.id}, {"name", r.name}, {"symbol", r.symbol},
                                      {"boosterImage", r.boosterImage}, {"cards", r.cards}};
        // The key is left out when there is no colour, so such a row does not gain an empty field.
        if (!r.setBoosterColour.empty()) row["setBoosterColour"] = r.setBoosterColour;
        items.push_back(std::move(row));
    }
    return FileText(items);
}

}  // namespace

std::vector<Types::JsonCard> CatalogueFiles::CardRows() {
    std::vector<Types::JsonCard> rows;
    for (const auto& card : CardLibraryManager::GetAllCards()) {
        Types::JsonCard row;
        row.id = card->id;
        row.name = card->name;
        row.artistName = card->artistName;
        row.power = card->power;
        // A card without an ability is written with ability id 0.
        row.ability = card->ability ? card->ability->id : 0;
        row.rarity = static_cast<std::int32_t>(card->rarity);
        row.colour = static_cast<std::int32_t>(card->colour);
        row.description = card->description;
        const auto art = CardLibraryManager::cardArtSpriteMapping.find(card->id);
        // The picture's name comes from the sprite mapping, not from the card; with no sprite the
        // row's image keeps its default.
        if (art != CardLibraryManager::cardArtSpriteMapping.end() && art->second) row.image = art->second->name;
        row.artSize = card->artSize;
        row.artXPosition = card->artXPosition;
        row.artYPosition = card->artYPosition;
        rows.push_back(std::move(row));
    }
    return rows;
}

void CatalogueFiles::SaveCardLibrary(const std::string& dataFolder) {
    // The whole text is built from the catalogue before the reload starts to replace it.
    WriteAndReload(PathIn(dataFolder, kCardFile), CardListText(CardRows()),
                   [](const std::string& json) { CardLibraryManager::LoadCardsFromFile(json); });
}

CatalogueFiles::SetRows CatalogueFiles::MakeSetRows(const std::vector<EditedSet>& sets,
                                                    const std::vector<Types::SetJson>& existing) {
    SetRows out;
    for (std::size_t i = 0; i < sets.size(); ++i) {
        const EditedSet& set = sets[i];
        Types::SetJson row;
        // The id is the set's place in the list, so the third set gets id 2. Reordering the sets
        // therefore changes their ids and which existing row they match below.
        row.id = static_cast<std::int32_t>(i);
        // Slot counts are checked only for new sets, while an empty slot stops either kind.
        bool complete = set.fromFile || (set.rares.size() == kRaresPerSet && set.uncommons.size() == kUncommonsPerSet &&
                                         set.commons.size() == kCommonsPerSet);
        for (const auto* slots : {&set.rares, &set.uncommons, &set.commons})
            for (const auto& slot : *slots) {
                if (!slot) complete = false;
                else row.cards.push_back(*slot);
            }
        // Returning here drops the rows already built, so a caller gets all sets or none.
        if (!complete) return {{}, "Set is missing cards"};
        if (set.name.empty()) return {{}, "Enter a Set name to save"};
        if (set.fromFile) {
            std::vector<std::int32_t> mine = row.cards, file = set.fileCards;
            std::sort(mine.begin(), mine.end());
            std::sort(file.begin(), file.end());
            // Sorted copies compare the cards regardless of order, duplicates included. With file
            // order 5, 3, 9 and slots 3, 9, 5 both sort to 3, 5, 9 and the file order is kept;
            // swap 9 for 10 and the slot order 3, 10, 5 is written.
            if (mine == file) row.cards = set.fileCards;
        }
        row.name = set.name;
        row.symbol = set.symbol;
        row.boosterImage = "cardArt16";
        for (const auto& old : existing)
            if (old.id == row.id) {
                row.boosterImage = old.boosterImage;
                row.setBoosterColour = old.setBoosterColour;
            }
        out.rows.push_back(std::move(row));
    }
    out.message = "SAVED!";
    return out;
}

void CatalogueFiles::SaveSets(const std::vector<Types::SetJson>& rows, const std::string& dataFolder) {
    WriteAndReload(PathIn(dataFolder, kSetFile), SetListText(rows),
                   [](const std::string& json) { CardLibraryManager::LoadSetsFromFile(json); });
}

std::vector<Types::SetJson> CatalogueFiles::ReadSetRows(const std::string& dataFolder) {
    const std::string path = PathIn(dataFolder, kSetFile);
    // A missing or empty file ends here, before the JSON reader sees it.
    if (!engine::File::Exists(path)) return {};
    const std::string text = engine::File::ReadAllText(path);
    if (text.empty()) return {};
    return JsonHelper::FromJson<Types::SetJson>(text, kSetFile);
}
