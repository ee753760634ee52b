#pragma once
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/math/Decimal.h"
#include "game/core/types/CardTypes.h"
#include "game/core/types/CastTypes.h"
#include "game/core/types/RoomTypes.h"
#include "game/core/types/SavedStateTypes.h"

namespace engine {
class NrbfCodec;
}

// The market's records include this header (a listing holds a saved decoration), so they are
// only named here.
namespace Types {
class MarketplaceListing;
class AttributeBounty;
class MailItem;
class Tournament;
class CardPriceChangesDto;
class CardPriceEvent;
struct CardTrend;
}  // namespace Types

// The save file "save.game": three save slots and the flags shared by all of them, one object
// graph read whole and written whole. Also the saved forms of the records that the file does not
// store as they are.
class SaveUtility {
public:
    static constexpr std::int32_t kSlotCount = 3;
    // The days a slot may be saved on: a stored gameTurn outside 1 to this is damage. Far beyond
    // any game played, and far enough from the int limits for the day arithmetic on it. The day
    // loop stops at the last day whose save this still takes.
    static constexpr std::int32_t kMaxGameTurn = 1'000'000;
    // The other numbers a slot stores keep to what play can reach, with room to spare, so that no
    // arithmetic the restore or a day does on them overflows: any other day (bought on, due on,
    // booked for, a trend's last day) or count of days lies within plus or minus kMaxStoredDays;
    // a count (tips seen, hearts, coins, an order number, an id, an index) within 0 to kMaxCount
    // (an id may be -1, none); an amount of money held as a decimal within plus or minus
    // kMaxMoney, so that prices times their factors and rounded to five cents stay far inside
    // the decimal's range. A float amount keeps to what its own conversion takes.
    static constexpr std::int32_t kMaxStoredDays = 2 * kMaxGameTurn;
    static constexpr std::int32_t kMaxCount = 1'000'000'000;
    static constexpr std::int64_t kMaxMoney = 1'000'000'000'000'000;  // 1e15
    // Damaged files kept aside at most: a further one replaces the oldest kept.
    static constexpr int kMaxDamagedCopies = 10;
    // A larger file is not one of ours: the game's saves are a small fraction of this.
    static constexpr std::size_t kMaxFileBytes = std::size_t{64} << 20;

    class SavedDecoration {
    public:
        std::int32_t id = -1;  // -1: none
        std::string name;
        std::int32_t decorSpotIndex = 0;
        Types::DecorationCategory decorationCategory = Types::DecorationCategory::SmallDecoration;
        bool inRoom = false;

        SavedDecoration() = default;
        explicit SavedDecoration(const Types::Decoration& d)
            : id(d.Id()), name(d.name), decorSpotIndex(d.CurrentSpotIndex()), decorationCategory(d.category),
              inRoom(d.GetInRoom()) {}
    };

    class SavedPhysicalCard {
    public:
        std::int32_t cardId = 0;
        std::string serialNumber;
        bool shiny = false;
        bool mintCondition = false;
        float purchasedAt = 0.0f;
        std::int32_t turnPurchased = 0;
        bool fromBooster = false;
        std::int32_t displayIndex = -1;  // the stand it stands on; -1: none

        SavedPhysicalCard() = default;
        // Throws std::invalid_argument for a copy without its catalogue card.
        explicit SavedPhysicalCard(const Types::PhysicalCard& copy);
    };

    class SavedCardStand {
    public:
        std::int32_t standIndex = 0;
        std::shared_ptr<SavedPhysicalCard> card;
        std::shared_ptr<Types::Tag> tag;
    };

    class SavedNpc {
    public:
        std::int32_t id = 0;
        std::int32_t lastFlavourTextIndex = 0;
        std::int32_t nHearts = 0;
        CastRecords::CustomerType customerType = CastRecords::CustomerType::Other;
    };

    class SavedCardGameIslandNode {
    public:
        SavedRecords::IslandNodeType nodeType =
            SavedRecords::IslandNodeType::Battle;
        std::vector<std::int32_t> nextNodes;
        bool startingNode = false;
        std::int32_t id = 0;
        bool mysteryNode = false;
        bool firstBattle = false;
    };

    class CardGameIslandSavedState {
    public:
        bool onCardGameIsland = false;
        std::vector<std::shared_ptr<SavedPhysicalCard>> playerDeck;
        std::vector<std::shared_ptr<SavedCardGameIslandNode>> islandNodes;
        std::int32_t playerAtNodeId = 0;
        std::int32_t coins = 0;
        std::int32_t warlockTokens = 0;
        Types::LegendaryCardUnlock legendary = Types::LegendaryCardUnlock::GivenByPhantomMask;
    };

    // One save slot. The member order is the file's.
    class SaveData {
    public:
        SaveData();

        std::int32_t saveSlotIndex = 0;
        bool tagsUnlocked = false;
        bool binderUnlocked = false;
        bool twitterUnlocked = false;
        bool twitterTournamentEventsUnlocked = false;
        bool setReleasesUnlocked = false;
        bool boosterDraftUnlocked = false;
        bool clearanceSaleUnlocked = false;
        bool calendarUnlocked = false;
        bool tournamentsUnlocked = false;
        bool trendingUnlocked = false;
        bool collectionUnlocked = false;
        bool decorationsUnlocked = false;
        bool requestsUnlocked = false;
        bool magazineUnlocked = false;
        bool allCardsCollected = false;
        bool bargainBinUnlocked = false;
        bool showMagazineStack = false;
        bool boosterDraftOccurred = false;
        bool trendingEventOccurred = false;
        std::int32_t gameTurn = 0;  // the day on which play continues
        float balance = 0.0f;
        std::int32_t reputation = 0;
        std::string reputationBracket = "old save issue";
        std::vector<std::shared_ptr<SavedPhysicalCard>> ownedCards;
        std::vector<std::shared_ptr<SavedPhysicalCard>> binderCards;
        std::vector<std::shared_ptr<SavedPhysicalCard>> favouriteCards;
        std::vector<std::shared_ptr<Types::MarketplaceListing>> marketplaceListings;
        std::vector<std::shared_ptr<Types::AttributeBounty>> requests;
        std::vector<std::shared_ptr<Types::MailItem>> incomingMail;
        std::vector<std::shared_ptr<Types::MailItem>> recievedMail;
        std::map<std::string, engine::Decimal> cardPrices;  // catalogue id as text -> Mint price
        std::vector<std::int32_t> releasedSetIds;
        std::shared_ptr<Types::Tournament> upcomingTournament;
        std::int32_t upcomingBoosterDraftTurn = 0;
        std::shared_ptr<Types::Set> upcomingBoosterDraftSet;
        std::int32_t lastBoosterDraftSetId = 0;
        std::int32_t upcomingClearanceSaleTurn = 0;
        std::int32_t upcomingClearanceSaleNCards = 0;
        std::int32_t nextSetReleaseIndex = 0;
        std::shared_ptr<SavedRecords::WeeklyGoalDto> currentWeeklyGoal;
        std::shared_ptr<Types::CardPriceChangesDto> cardPriceChanges;
        std::vector<std::shared_ptr<Types::CardPriceEvent>> cardPriceEvents;
        std::vector<std::shared_ptr<SavedDecoration>> ownedDecorations;
        std::vector<std::shared_ptr<Types::Tag>> ownedTags;
        std::vector<std::shared_ptr<SavedCardStand>> cardsOnStands;  // empty stands are absent entries
        bool birdInStore = false;
        bool zeridodaServingOnWeekends = false;
        std::vector<std::shared_ptr<SavedNpc>> savedNpcs;
        std::vector<std::shared_ptr<Types::LegendaryCard>> legendaryCards;
        std::int32_t devevoDayIndex = 0;
        std::int32_t NTipsSeen = 0;
        std::int32_t nNewsEventsSeen = 0;
        std::int32_t nTradesCompleted = 0;
        std::vector<std::shared_ptr<Types::CardTrend>> currentTrends;
        std::vector<std::int32_t> currentBanlist;
        std::int32_t nextDayForRushHour = 0;
        bool generouslyFilledRequest = false;
        std::optional<std::vector<std::int32_t>> setOrder;  // absent: the slot counts as no slot
        std::int32_t beachSceneCount = 0;
        std::int32_t daysSinceBeachScene = 0;
        std::vector<std::shared_ptr<SavedRecords::TurnRank>> turnRanks;
        std::shared_ptr<CardGameIslandSavedState> cardGameIslandSavedState;
        bool vuriVaZuzezEnabled = false;
        std::shared_ptr<SavedRecords::TaxPeriod> currentTaxPeriod;
        std::vector<Types::LegendaryCardUnlock> legendariesUsedToCompleteIsland;
        std::vector<Types::LegendaryCardUnlock> legendariesBroughtToIsland;
        std::vector<std::string> charactersEncounteredOnIsland;
        bool cgiTutorialSeen = false;
        bool cgiFailureSeen = false;
        std::int32_t currentPassingRankStreak = 0;
        std::int32_t longestPassingRankStreak = 0;
        // The ever-owned flag of each catalogue card id (the binder's discovered pockets). Files
        // written before it was kept lack it and read as empty: no card known beyond the copies
        // restored.
        std::vector<bool> previouslyOwnedCards;
    };

    // The root of the file.
    class AllSaves {
    public:
        // Three absent slots. Absent as a whole only when read so from a file.
        std::optional<std::vector<std::shared_ptr<SaveData>>> saveSlots =
            std::vector<std::shared_ptr<SaveData>>(kSlotCount);
        bool vuriVaZuzezUnlocked = false;
    };

    // What reading the file found.
    enum class FileState : std::int32_t {
        Missing = 0,     // no file
        Read = 1,        // a valid root
        Damaged = 2,     // read whole but not a save the game can trust (or far too large to be one)
        Unreadable = 3,  // there, but it could not be opened or read (permissions, I/O): left alone
    };
    struct ReadResult {
        FileState state = FileState::Missing;
        std::shared_ptr<AllSaves> root;  // set when Read
        std::string error;               // why, when Damaged or Unreadable
    };

    // What a save did. A save that did not happen says why and leaves the previous file as it was.
    struct SaveResult {
        bool saved = false;
        std::string error;
        // A file that could not be read was moved here before the new one was written.
        std::string damagedFileKeptAs;
        explicit operator bool() const { return saved; }
    };

    // The persistent data folder followed by "/save.game".
    static std::string GetFilePath();
    // The file's root, or nothing for a missing, unreadable, malformed or untrustworthy file.
    static std::shared_ptr<AllSaves> GetSavedData();
    // The same read, saying what was found.
    static ReadResult ReadSaveFile();
    // What the bytes of a save file hold: Read with a root the game can trust, or Damaged.
    static ReadResult DecodeSaveFile(std::span<const std::uint8_t> bytes);
    // Replaces the slot at slot->saveSlotIndex and rewrites the whole file atomically. Takes the
    // Vuri va Zuzez flags and the pending island-loss flag from the hand-over record. A damaged
    // file is kept aside first; a file that cannot be read is left as it is and nothing is saved.
    static SaveResult SaveGame(const std::shared_ptr<SaveData>& slot);
    // The stored record of a slot, for a save that keeps what it does not write: nothing when the
    // file or the slot is missing, or the file cannot be read or trusted. The record is the
    // caller's to change (the next save of its slot writes it); while the file stays as the last
    // save left it, it comes without decoding the file again.
    static std::shared_ptr<SaveData> GetStoredSlot(std::int32_t index);
    // A readable file with at least one slot present.
    static bool SaveExists();
    // The card copy a saved copy stands for: the catalogue card, the price paid to five cents and
    // the saved serial number. Throws when the catalogue has no card with the saved id. Defined
    // with the catalogue (game/cards/SavedCardLoading.cpp), which builds on this folder.
    static std::shared_ptr<Types::PhysicalCard> LoadCard(const SavedPhysicalCard& card);

    // The number of tag kinds the running shop defines (their ids are 0 up to it), while a shop
    // is running; a saved tag with an id past them has no definition, and a file holding one is
    // damaged. Unset, no tag id is checked beyond being negative.
    static inline std::optional<std::int32_t> definedTagKinds;

    // The codec every record of the file is registered with.
    static const engine::NrbfCodec& Codec();
    // The library name the stream records for the game's records.
    static constexpr const char* kLibraryName = "CardShop, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";

    // Registers every record of the file, in the file's member order, with a codec.
    static void RegisterRecords(engine::NrbfCodec& codec);

    // Empty when the root may be trusted, else the first problem found. A save refuses a root
    // that fails it, so the game never writes what it would not read back.
    static std::string Validate(const AllSaves& root);

private:
    static SaveResult Fail(std::string error, std::string damagedFileKeptAs = {});
    static SaveResult WriteRoot(const std::shared_ptr<AllSaves>& stored, const std::shared_ptr<SaveData>& slot,
                                const std::string& path, std::string keptAs);
};

GAME_ENUM_COUNT(SaveUtility::FileState, 4);
