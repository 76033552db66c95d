#include "players/Password.h"

#include <sodium.h>

#include <cstdint>

#include "platform/Cp1251.h"

namespace players {
namespace {

bool SodiumReady() {
    static const bool ready = sodium_init() >= 0;
    return ready;
}

// Hashes are taken over the bytes the files hold the text in, so they do not depend on how
// the text is kept in memory.
std::string PasswordBytes(const std::string& password) { return platform::Utf8ToCp1251(password); }

}  // namespace

CPasswordCost InteractiveCost() { return {crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE}; }

CPasswordCost CheapestCost() { return {crypto_pwhash_OPSLIMIT_MIN, crypto_pwhash_MEMLIMIT_MIN}; }

std::optional<std::string> HashPassword(const std::string& password, const CPasswordCost& cost) {
    if (!SodiumReady()) return std::nullopt;
    const std::string bytes = PasswordBytes(password);
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(out, bytes.data(), bytes.size(), cost.nOps, cost.nMemBytes) != 0) return std::nullopt;
    return std::string(out);
}

bool HashCostAcceptable(const std::string& stored) {
    // "$argon2id$v=19$m=<KiB>,t=<passes>,p=<lanes>$salt$hash".
    const std::string prefix = "$argon2id$v=19$";
    if (stored.compare(0, prefix.size(), prefix) != 0) return false;
    size_t at = prefix.size();
    // One "<key>=<number><end>" field; numbers beyond the cap are refused before they overflow.
    const auto field = [&](char key, char end, uint64_t cap, uint64_t& value) {
        if (at + 1 >= stored.size() || stored[at] != key || stored[at + 1] != '=') return false;
        at += 2;
        const size_t first = at;
        value = 0;
        while (at < stored.size() && stored[at] >= '0' && stored[at] <= '9') {
            value = value * 10 + static_cast<uint64_t>(stored[at++] - '0');
            if (value > cap) return false;
        }
        if (at == first || at >= stored.size() || stored[at] != end) return false;
        ++at;
        return true;
    };
    // Up to four times the interactive limits, with the one lane libsodium computes.
    uint64_t m = 0, t = 0, p = 0;
    return field('m', ',', 4 * crypto_pwhash_MEMLIMIT_INTERACTIVE / 1024, m) &&
           field('t', ',', 4 * crypto_pwhash_OPSLIMIT_INTERACTIVE, t) && field('p', '$', 1, p) && p == 1;
}

bool IsPlainTextCode(const std::string& stored) { return platform::Cp1251Length(stored) <= 10; }

bool PasswordMatches(const std::string& stored, const std::string& typed) {
    if (IsPlainTextCode(stored)) return stored == typed;
    if (!SodiumReady() || stored.size() >= crypto_pwhash_STRBYTES || !HashCostAcceptable(stored)) return false;
    const std::string bytes = PasswordBytes(typed);
    return crypto_pwhash_str_verify(stored.c_str(), bytes.data(), bytes.size()) == 0;
}

}  // namespace players
