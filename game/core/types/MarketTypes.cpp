/*
 * Makes listing ids from system randomness and holds the rules for shop discounts, negative news
 * and bounty time limits. NewGuidText cuts 16 bytes at a time from a block kept per thread, so
 * threads share no state and need no lock.
 */
#include "game/core/types/MarketTypes.h"

#include <sys/random.h>

#include <cerrno>
#include <cstring>
#include <random>
#include <stdexcept>

#include "game/core/LocalisationUtility.h"
#include "game/core/RandomUtility.h"

namespace Types {

namespace {

// Secure random bytes drawn from the system a block at a time, for this thread.
class RandomBytes {
public:
    // n must not exceed the block size, because one refill is the most a call does. A remainder
    // shorter than n is thrown away.
    void Take(unsigned char* out, std::size_t n) {
        if (left_ < n) Refill();
        // Unread bytes lie at the end of the block: after one take of 16, left_ is 4080 and the
        // next copy starts at offset 16.
        std::memcpy(out, block_ + sizeof block_ - left_, n);
        left_ -= n;
    }

private:
    void Refill() {
        std::size_t got = 0;
        // A call may deliver fewer bytes than asked or be interrupted by a signal, so the loop
        // goes on until the block is full. On another error, random_device fills only the rest.
        while (got < sizeof block_) {
            const ssize_t r = ::getrandom(block_ + got, sizeof block_ - got, 0);
            if (r < 0) {
                if (errno == EINTR) continue;
                break;
            }
            got += static_cast<std::size_t>(r);
        }
        if (got < sizeof block_) {
            std::random_device rd;
            for (std::size_t i = got; i < sizeof block_; ++i) block_[i] = static_cast<unsigned char>(rd());
        }
        left_ = sizeof block_;
    }
    unsigned char block_[4096];
    std::size_t left_ = 0;
};

}  // namespace

std::string NewGuidText() {
    thread_local RandomBytes random;
    unsigned char bytes[16];
    random.Take(bytes, sizeof bytes);
    bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0F) | 0x40);  // version 4
    bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3F) | 0x80);  // variant
    static constexpr char hex[] = "0123456789abcdef";
    // The string starts as all dashes, so stepping over a position leaves the separator in place.
    std::string out(36, '-');
    std::size_t at = 0;
    for (int i = 0; i < 16; ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10) ++at;
        out[at++] = hex[bytes[i] >> 4];
        out[at++] = hex[bytes[i] & 0x0F];
    }
    return out;
}

MarketplaceListing::MarketplaceListing()
    : id(NewGuidText()), decoration(std::make_shared<SaveUtility::SavedDecoration>()) {}

std::string MarketplaceShop::LocalisedName() const { return LocalisationUtility::GetLocalisation(name); }

engine::Decimal MarketplaceShop::GetDiscount(std::int32_t n) const {
    if (n < 3 || decorationShop) return engine::Decimal(0);
    // Three listings give 0.03, four give 0.06, and five would give 0.09 but stop at the cap of
    // 0.08.
    const engine::Decimal d = engine::Decimal::Parse("0.03") * engine::Decimal(n - 2);
    const engine::Decimal cap = engine::Decimal::Parse("0.08");
    return d < cap ? d : cap;
}

std::string NewsAccount::LocalisedTitle() const { return LocalisationUtility::GetLocalisation(accountTitle); }
std::string NewsAccount::LocalisedName() const { return LocalisationUtility::GetLocalisation(accountName); }

bool GlobalEvent::IsNegativeEvent() const {
    if (category == GlobalEventCategory::TrendingCards || category == GlobalEventCategory::ProTournament) return false;
    // Only the first price change is judged: 0.9 makes the event negative, 1.0 does not.
    if (priceChanges.empty() || !priceChanges.front()) return false;
    return priceChanges.front()->amount < 1.0f;
}

AttributeBounty::AttributeBounty(std::int32_t id, std::int32_t minTurns, std::int32_t maxTurns)
    : bountyId(id), timeLimit(RandomUtility::Range(minTurns, maxTurns + 1)) {}

}  // namespace Types
