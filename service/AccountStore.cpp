/*
 * Keeps accounts, one-time codes and analytics events in three SQLite tables behind the one
 * connection db_. The constructor starts libsodium, opens the file and creates missing tables, so
 * the other methods can prepare their SQL at once. They build a short-lived Statement, bind
 * values, step it and copy out what they need before it is finalized. Both create methods insert
 * first, let the UNIQUE columns refuse a duplicate, and read the new row back through the matching
 * find method. IssueCode writes a number's single code row; UseCode counts failures on it, turns
 * it into a log-in code or deletes it.
 */
#include "service/AccountStore.h"

#include <sodium.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <stdexcept>

#include "engine/crypto/Hash.h"
#include "engine/crypto/SecureRandom.h"

namespace {

// Owns one prepared statement for the length of a scope. Bind returns the object so calls chain.
// Parameter indexes start at 1, column indexes at 0.
class Statement {
public:
    Statement(sqlite3* db, const char* sql) {
        if (sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr) != SQLITE_OK)
            throw std::runtime_error(std::string("SQL: ") + sqlite3_errmsg(db));
    }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    Statement& Bind(int i, const std::string& text) {
        // SQLITE_TRANSIENT makes SQLite copy the text during the call, so a temporary such as the
        // result of NewId may die right after it.
        sqlite3_bind_text(stmt_, i, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
        return *this;
    }
    Statement& Bind(int i, std::int64_t v) {
        sqlite3_bind_int64(stmt_, i, v);
        return *this;
    }
    Statement& BindNull(int i) {
        sqlite3_bind_null(stmt_, i);
        return *this;
    }
    // True while a row is there.
    bool Step() {
        const int rc = sqlite3_step(stmt_);
        if (rc == SQLITE_ROW) return true;
        if (rc == SQLITE_DONE) return false;
        throw std::runtime_error(std::string("SQL: ") + sqlite3_errmsg(sqlite3_db_handle(stmt_)));
    }
    // False for a constraint failure (a taken address), throws for anything else.
    bool TryStep() {
        const int rc = sqlite3_step(stmt_);
        if (rc == SQLITE_DONE || rc == SQLITE_ROW) return true;
        // The low byte of an extended result code is the primary one: SQLITE_CONSTRAINT_UNIQUE is
        // 2067, and 2067 & 0xFF gives 19, SQLITE_CONSTRAINT.
        if ((rc & 0xFF) == SQLITE_CONSTRAINT) return false;
        throw std::runtime_error(std::string("SQL: ") + sqlite3_errmsg(sqlite3_db_handle(stmt_)));
    }
    std::string Text(int col) const {
        const auto* p = sqlite3_column_text(stmt_, col);
        // A NULL column gives a null pointer and becomes an empty string. The size is asked for
        // after the text, so it counts the bytes of that same UTF-8 form.
        return p ? std::string(reinterpret_cast<const char*>(p), static_cast<std::size_t>(sqlite3_column_bytes(stmt_, col)))
                 : std::string();
    }
    std::int64_t Int(int col) const { return sqlite3_column_int64(stmt_, col); }

private:
    sqlite3_stmt* stmt_ = nullptr;
};

// ReadAccount reads these columns by position, so both must change together. The trailing space
// lets callers append a WHERE clause.
constexpr const char* kAccountColumns = "SELECT id, account_id, platform_id, IFNULL(email,''), IFNULL(phone,'') FROM accounts ";

AccountStore::Account ReadAccount(const Statement& s) {
    return {s.Int(0), s.Text(1), s.Text(2), s.Text(3), s.Text(4)};
}

std::string NewId(const char* prefix) { return prefix + engine::SecureRandom::Hex(12); }

}  // namespace

AccountStore::AccountStore(const std::string& path) {
    // sodium_init returns 1 when the library is already running, so only a negative result is a
    // failure.
    if (sodium_init() < 0) throw std::runtime_error("libsodium could not start");
    // FULLMUTEX makes SQLite serialize calls on this connection, which lets several threads share
    // db_.
    if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX, nullptr) !=
        SQLITE_OK)
        throw std::runtime_error("Cannot open the account database " + path);
    ::chmod(path.c_str(), 0600);
    // A lock held by another connection is waited for up to two seconds; after that the step fails
    // and Statement throws.
    sqlite3_busy_timeout(db_, 2000);
    Exec("PRAGMA journal_mode=WAL");
    // UNIQUE still admits many NULLs, so accounts without an e-mail or without a phone can
    // coexist. NOCASE makes addresses that differ only in ASCII case equal, both for uniqueness
    // and for lookups by email.
    Exec("CREATE TABLE IF NOT EXISTS accounts (id INTEGER PRIMARY KEY, account_id TEXT NOT NULL UNIQUE, "
         "platform_id TEXT NOT NULL UNIQUE, email TEXT UNIQUE COLLATE NOCASE, phone TEXT UNIQUE, password_hash TEXT, "
         "created INTEGER NOT NULL)");
    // With phone as the primary key a number has at most one code, whatever its purpose.
    Exec("CREATE TABLE IF NOT EXISTS codes (phone TEXT PRIMARY KEY, purpose INTEGER NOT NULL, digest TEXT NOT NULL, "
         "expires INTEGER NOT NULL, tries INTEGER NOT NULL)");
    Exec("CREATE TABLE IF NOT EXISTS events (id INTEGER PRIMARY KEY, received INTEGER NOT NULL, body TEXT NOT NULL)");
}

AccountStore::~AccountStore() { sqlite3_close(db_); }

void AccountStore::Exec(const char* sql) {
    char* error = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        // The message is SQLite's allocation: it is copied before being freed, and freed before
        // the throw.
        const std::string text = error ? error : "unknown";
        sqlite3_free(error);
        throw std::runtime_error("SQL: " + text);
    }
}

std::optional<AccountStore::Account> AccountStore::CreateWithEmail(const std::string& email, const std::string& password) {
    // crypto_pwhash_str fills this with a zero-terminated string that carries the salt and cost
    // settings too, so checking a password needs no further column.
    char hash[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(hash, password.data(), password.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        throw std::runtime_error("Out of memory while hashing a password");
    Statement s(db_, "INSERT INTO accounts (account_id, platform_id, email, password_hash, created) VALUES (?,?,?,?,strftime('%s','now'))");
    s.Bind(1, NewId("acct-")).Bind(2, NewId("pl-")).Bind(3, email).Bind(4, std::string(hash));
    if (!s.TryStep()) return std::nullopt;
    return FindByEmail(email);
}

std::optional<AccountStore::Account> AccountStore::CreateWithPhone(const std::string& phone) {
    Statement s(db_, "INSERT INTO accounts (account_id, platform_id, phone, created) VALUES (?,?,?,strftime('%s','now'))");
    s.Bind(1, NewId("acct-")).Bind(2, NewId("pl-")).Bind(3, phone);
    if (!s.TryStep()) return std::nullopt;
    return FindByPhone(phone);
}

std::optional<AccountStore::Account> AccountStore::FindByEmail(const std::string& email) {
    Statement s(db_, (std::string(kAccountColumns) + "WHERE email = ?").c_str());
    s.Bind(1, email);
    if (!s.Step()) return std::nullopt;
    return ReadAccount(s);
}

std::optional<AccountStore::Account> AccountStore::FindByPhone(const std::string& phone) {
    Statement s(db_, (std::string(kAccountColumns) + "WHERE phone = ?").c_str());
    s.Bind(1, phone);
    if (!s.Step()) return std::nullopt;
    return ReadAccount(s);
}

std::optional<AccountStore::Account> AccountStore::FindByAccountId(const std::string& accountId) {
    Statement s(db_, (std::string(kAccountColumns) + "WHERE account_id = ?").c_str());
    s.Bind(1, accountId);
    if (!s.Step()) return std::nullopt;
    return ReadAccount(s);
}

bool AccountStore::PasswordMatches(const std::string& email, const std::string& password) {
    // An account without a password is filtered out here and takes the same path as an unknown
    // address.
    Statement s(db_, "SELECT password_hash FROM accounts WHERE email = ? AND password_hash IS NOT NULL");
    s.Bind(1, email);
    if (!s.Step()) {
        // The same work for an unknown address, so timing does not tell which addresses exist.
        char hash[crypto_pwhash_STRBYTES];
        [[maybe_unused]] const int ignored = crypto_pwhash_str(hash, password.data(), password.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE);
        return false;
    }
    const std::string hash = s.Text(0);
    return crypto_pwhash_str_verify(hash.c_str(), password.data(), password.size()) == 0;
}

std::string AccountStore::IssueCode(const std::string& phone, Purpose purpose, std::int64_t now) {
    const std::string code = engine::SecureRandom::DecimalDigits(6);
    // Replacing the row also resets tries and overwrites the purpose, so a log-in code issued
    // after a creation code leaves only the log-in code. Issued at 1000, a code expires at 1600:
    // UseCode still takes it at 1599 but not at 1600.
    Statement s(db_, "INSERT OR REPLACE INTO codes (phone, purpose, digest, expires, tries) VALUES (?,?,?,?,0)");
    s.Bind(1, phone).Bind(2, static_cast<std::int64_t>(purpose)).Bind(3, engine::Hash::ToHex(engine::Hash::Sha256(code)))
        .Bind(4, now + 600);
    s.Step();
    return code;
}

AccountStore::CodeCheck AccountStore::UseCode(const std::string& phone, const std::string& code, Purpose purpose,
                                              std::int64_t now) {
    // The purpose is part of the lookup: a creation code offered for log-in finds no row, returns
    // None and costs no try.
    Statement find(db_, "SELECT digest, expires, tries FROM codes WHERE phone = ? AND purpose = ?");
    find.Bind(1, phone).Bind(2, static_cast<std::int64_t>(purpose));
    if (!find.Step()) return CodeCheck::None;
    const std::string digest = find.Text(0);
    const std::int64_t expires = find.Int(1), tries = find.Int(2);
    // Checked before the digest, so after five wrong codes (tries 0 to 5) even the right one
    // returns Expired. The row stays until IssueCode replaces it or the account is deleted.
    if (expires <= now || tries >= 5) return CodeCheck::Expired;
    if (!engine::Hash::ConstantTimeEquals(digest, engine::Hash::ToHex(engine::Hash::Sha256(code)))) {
        Statement bump(db_, "UPDATE codes SET tries = tries + 1 WHERE phone = ?");
        bump.Bind(1, phone);
        bump.Step();
        return CodeCheck::Wrong;
    }
    if (purpose == Purpose::Create) {
        // The log-in code starts with fresh tries but keeps its expires value, so its ten minutes
        // still run from IssueCode.
        Statement turn(db_, "UPDATE codes SET purpose = ?, tries = 0 WHERE phone = ?");
        turn.Bind(1, static_cast<std::int64_t>(Purpose::Login)).Bind(2, phone);
        turn.Step();
    } else {
        Statement drop(db_, "DELETE FROM codes WHERE phone = ?");
        drop.Bind(1, phone);
        drop.Step();
    }
    return CodeCheck::Accepted;
}

bool AccountStore::Delete(const std::string& accountId) {
    // Must run before the account is deleted, because the subquery reads the number from that row.
    // An account without a phone yields NULL, which matches no code.
    Statement codes(db_, "DELETE FROM codes WHERE phone IN (SELECT phone FROM accounts WHERE account_id = ?)");
    codes.Bind(1, accountId);
    codes.Step();
    Statement s(db_, "DELETE FROM accounts WHERE account_id = ?");
    s.Bind(1, accountId);
    s.Step();
    // Counts the rows of the latest completed change, which is the delete from accounts and not
    // the one from codes.
    return sqlite3_changes(db_) > 0;
}

void AccountStore::StoreEvent(const std::string& body, std::int64_t now) {
    Statement s(db_, "INSERT INTO events (received, body) VALUES (?,?)");
    s.Bind(1, now).Bind(2, body);
    s.Step();
}

std::int64_t AccountStore::EventCount() {
    Statement s(db_, "SELECT COUNT(*) FROM events");
    // COUNT gives one row even for an empty table, so the result of Step needs no test.
    s.Step();
    return s.Int(0);
}
