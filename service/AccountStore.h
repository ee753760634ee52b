#pragma once
#include <cstdint>
#include <optional>
#include <string>

struct sqlite3;

// The service's accounts, one-time codes and received analytics events, in one SQLite file
// (0600). Every statement is prepared with bound values. Passwords are kept only as Argon2id
// hashes (libsodium), codes only as SHA-256 digests.
class AccountStore {
public:
    struct Account {
        std::int64_t id = 0;
        std::string accountId;   // the account's own id ("ext_id" in its tokens)
        std::string platformId;  // the platform's id ("acc_id")
        std::string email, phone;
    };
    enum class Purpose { Login = 0, Create = 1 };
    enum class CodeCheck { Accepted, Wrong, Expired, None };

    explicit AccountStore(const std::string& path);
    ~AccountStore();
    AccountStore(const AccountStore&) = delete;
    AccountStore& operator=(const AccountStore&) = delete;

    // Nothing when the address or number is taken.
    std::optional<Account> CreateWithEmail(const std::string& email, const std::string& password);
    std::optional<Account> CreateWithPhone(const std::string& phone);
    std::optional<Account> FindByEmail(const std::string& email);
    std::optional<Account> FindByPhone(const std::string& phone);
    std::optional<Account> FindByAccountId(const std::string& accountId);
    bool PasswordMatches(const std::string& email, const std::string& password);
    // Removes the account and any code waiting for its number; false when there was none.
    bool Delete(const std::string& accountId);

    // A new code for the number, replacing any earlier one; valid for ten minutes and five tries.
    std::string IssueCode(const std::string& phone, Purpose purpose, std::int64_t now);
    // An accepted code is used up, except that a creation code turns into a log-in code (the
    // account just made logs in with the same code).
    CodeCheck UseCode(const std::string& phone, const std::string& code, Purpose purpose, std::int64_t now);

    void StoreEvent(const std::string& body, std::int64_t now);
    std::int64_t EventCount();

private:
    void Exec(const char* sql);
    sqlite3* db_ = nullptr;
};
