// Stored password forms: a salted Argon2id hash string, or (in older files) the password itself.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace players {

// What one Argon2id hash costs; the hashed form records it, so a login verifies at the cost
// the form was made with.
struct CPasswordCost {
    unsigned long long nOps;
    size_t nMemBytes;
};
// The program's cost: libsodium's interactive limits.
CPasswordCost InteractiveCost();
// The least libsodium allows; for tests, which hash hundreds of passwords.
CPasswordCost CheapestCost();

// The hashed form of a password; nothing when hashing fails (out of memory).
std::optional<std::string> HashPassword(const std::string& password, const CPasswordCost& cost = InteractiveCost());
// An element of at most 10 characters is a password kept in plain text by older versions.
bool IsPlainTextCode(const std::string& stored);
// Whether a hashed form's cost parameters are within what a login may spend: a damaged or
// crafted file must not make a login take gigabytes or minutes.
bool HashCostAcceptable(const std::string& stored);
// Whether the typed password matches a stored form of either kind.
bool PasswordMatches(const std::string& stored, const std::string& typed);

}  // namespace players
