#include "players/Password.h"

#include <sodium.h>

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

std::optional<std::string> HashPassword(const std::string& password) {
    if (!SodiumReady()) return std::nullopt;
    const std::string bytes = PasswordBytes(password);
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(out, bytes.data(), bytes.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        return std::nullopt;
    return std::string(out);
}

bool IsPlainTextCode(const std::string& stored) { return platform::Cp1251Length(stored) <= 10; }

bool PasswordMatches(const std::string& stored, const std::string& typed) {
    if (IsPlainTextCode(stored)) return stored == typed;
    if (!SodiumReady() || stored.size() >= crypto_pwhash_STRBYTES) return false;
    const std::string bytes = PasswordBytes(typed);
    return crypto_pwhash_str_verify(stored.c_str(), bytes.data(), bytes.size()) == 0;
}

}  // namespace players
