// Fuzz target of the game's save reader: the codec over the game's own records, the checks on
// what a file holds, and the re-write the next save makes. Any bytes must read as a trusted root
// or as damaged, never crash, hang or allocate without bound; a root that is trusted must take
// the slot restore's arithmetic and write back to bytes that read the same.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <string>
#include <vector>

#include "engine/format/NrbfCodec.h"
#include "game/core/MathUtilities.h"
#include "game/core/SaveUtility.h"
#include "game/core/Types.h"

namespace {

[[noreturn]] void Broken(const char* what) {
    std::fprintf(stderr, "save reader fuzz: %s\n", what);
    std::abort();
}

// What the slot restore does with the numbers it is handed, where a bad value would overflow.
[[maybe_unused]] void RestoreArithmetic(const SaveUtility::SaveData& slot) {
    const std::int32_t day = slot.gameTurn - 1;  // the restore's day; the next save's gameTurn again
    if (day + 1 != slot.gameTurn) Broken("a day that does not come back");
    (void)MathUtilities::RoundToFiveCents(engine::Decimal::FromFloat(slot.balance));
    for (const auto* cards : {&slot.ownedCards, &slot.binderCards, &slot.favouriteCards})
        for (const auto& card : *cards)
            if (card) (void)MathUtilities::RoundToFiveCents(engine::Decimal::FromFloat(card->purchasedAt));
}

}  // namespace

#ifdef SAVE_FUZZ_WRITE_SEEDS
#include "tests/support/SaveSlotSamples.h"

// Writes seed files into the folder given as the only argument: full slots as the game saves them.
int main(int argc, char** argv) {
    if (argc != 2) return 2;
    const auto write = [&](const char* name, const std::shared_ptr<SaveUtility::AllSaves>& root) {
        const std::vector<std::uint8_t> bytes = SaveUtility::Codec().Write(root);
        FILE* f = std::fopen((std::string(argv[1]) + "/" + name).c_str(), "wb");
        if (!f) return false;
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        return std::fclose(f) == 0;
    };
    auto full = std::make_shared<SaveUtility::AllSaves>();
    (*full->saveSlots)[0] = testsupport::FullSaveSlot(0);
    (*full->saveSlots)[2] = testsupport::FullSaveSlot(2, 7);
    full->vuriVaZuzezUnlocked = true;
    auto one = std::make_shared<SaveUtility::AllSaves>();
    (*one->saveSlots)[1] = testsupport::FullSaveSlot(1, 1);
    const bool ok = write("full", full) && write("one-slot", one) && write("empty", std::make_shared<SaveUtility::AllSaves>());
    return ok ? 0 : 1;
}
#else
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto read = SaveUtility::DecodeSaveFile(std::span<const std::uint8_t>(data, size));
    if (read.state != SaveUtility::FileState::Read) {
        if (read.state != SaveUtility::FileState::Damaged || read.error.empty()) Broken("a failed read without its reason");
        return 0;
    }
    if (!read.root || !read.root->saveSlots || read.root->saveSlots->size() < SaveUtility::kSlotCount)
        Broken("a trusted root without its three slots");
    for (const auto& slot : *read.root->saveSlots)
        if (slot) RestoreArithmetic(*slot);

    // The next save writes the root back whole: it must read again as the same graph.
    const std::vector<std::uint8_t> written = SaveUtility::Codec().Write(read.root);
    const auto again = SaveUtility::DecodeSaveFile(written);
    if (again.state != SaveUtility::FileState::Read) Broken("a trusted root that does not read back after the save");
    if (SaveUtility::Codec().Write(again.root) != written) Broken("a save that changes when read and written again");
    return 0;
}
#endif
