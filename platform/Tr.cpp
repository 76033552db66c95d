#include "platform/Tr.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

// A build without libintl (the engine cross-built alone) reads Russian only.
#if __has_include(<libintl.h>) && !defined(KELMORA_NO_GETTEXT)
#define KELMORA_GETTEXT 1
#include <libintl.h>
#include <unistd.h>

#include <clocale>
#include <cstring>
#endif

namespace platform {

namespace {

struct Catalogues {
    Language choice = Language::System;
    bool resolved = false;
    std::string active;  // the catalogue's language ("en"); empty for Russian
    bool folderSet = false;
    std::vector<std::string> folders;
    // LANGUAGE as the user set it, and the value this file set for gettext in its place.
    std::string userLanguage;
    std::string ownLanguage;
    bool bOwnLanguage = false;
};

Catalogues& State() {
    static Catalogues s;
    return s;
}

#ifdef KELMORA_GETTEXT
constexpr const char* kDomain = "kelmora";

// LANGUAGE as the user gives it: the value set here for gettext is left out, one set by
// anybody else since is taken as the user's.
std::string UserLanguage() {
    Catalogues& s = State();
    const char* now = std::getenv("LANGUAGE");
    const std::string value = now != nullptr ? now : "";
    if (!s.bOwnLanguage || value != s.ownLanguage) {
        s.userLanguage = value;
        s.bOwnLanguage = false;
    }
    return s.userLanguage;
}

void SetOwnLanguage(const std::string& lang) {
    Catalogues& s = State();
    UserLanguage();
    ::setenv("LANGUAGE", lang.c_str(), 1);
    s.ownLanguage = lang;
    s.bOwnLanguage = true;
}

// Russian needs no catalogue: the rest of the process (strerror) reads LANGUAGE as it was.
void RestoreUserLanguage() {
    Catalogues& s = State();
    const std::string user = UserLanguage();
    if (!s.bOwnLanguage) return;
    if (user.empty())
        ::unsetenv("LANGUAGE");
    else
        ::setenv("LANGUAGE", user.c_str(), 1);
    s.bOwnLanguage = false;
}

std::string ProgramFolder() {
    char buf[4096];
    const ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0) return {};
    std::string path(buf, static_cast<size_t>(n));
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

// Beside the program in the build tree, then where an install puts them relative to the
// program (so a moved prefix still finds them), then the configured place.
std::vector<std::string> DefaultFolders() {
    std::vector<std::string> out;
    const std::string dir = ProgramFolder();
    if (!dir.empty()) {
        out.push_back(dir + "/locale");
        out.push_back(dir + "/../share/locale");
    }
#ifdef KELMORA_LOCALEDIR
    out.push_back(KELMORA_LOCALEDIR);
#endif
    return out;
}

const std::vector<std::string>& Folders() {
    Catalogues& s = State();
    if (!s.folderSet) {
        s.folders = DefaultFolders();
        s.folderSet = true;
    }
    return s.folders;
}

// The folder holding `lang`'s catalogue; empty when none does.
std::string FolderOf(const std::string& lang) {
    for (const std::string& dir : Folders()) {
        if (dir.empty()) continue;
        const std::string mo = dir + "/" + lang + "/LC_MESSAGES/" + kDomain + ".mo";
        if (::access(mo.c_str(), R_OK) == 0) return dir;
    }
    return {};
}

bool IsCLocale(const char* name) { return std::strcmp(name, "C") == 0 || std::strcmp(name, "POSIX") == 0; }

const char* Env(const char* name) {
    const char* v = std::getenv(name);
    return v != nullptr && *v != '\0' ? v : nullptr;
}

// The first language the environment asks for that has a catalogue, the way gettext reads it:
// LANGUAGE (a list) unless the locale is C, then LC_ALL, LC_MESSAGES, LANG. Russian, the
// program's own language, counts as found; so does a C locale.
std::string SystemLanguage() {
    const char* locale = Env("LC_ALL");
    if (locale == nullptr) locale = Env("LC_MESSAGES");
    if (locale == nullptr) locale = Env("LANG");
    if (locale == nullptr || IsCLocale(locale)) return {};
    std::vector<std::string> wanted;
    if (const std::string list = UserLanguage(); !list.empty()) {
        std::string rest = list;
        for (size_t colon; (colon = rest.find(':')) != std::string::npos; rest.erase(0, colon + 1))
            wanted.push_back(rest.substr(0, colon));
        wanted.push_back(rest);
    }
    wanted.push_back(locale);
    for (std::string name : wanted) {
        name = name.substr(0, name.find_first_of(".@"));
        if (name.empty() || IsCLocale(name.c_str())) continue;
        const std::string lang = name.substr(0, name.find('_'));
        if (lang == "ru") return {};
        for (const std::string& candidate : {name, lang})
            if (!FolderOf(candidate).empty()) return candidate;
    }
    return {};
}

// gettext takes the language from LANGUAGE, which it reads only outside the C locale.
void EnsureMessagesLocale() {
    const char* current = std::setlocale(LC_MESSAGES, nullptr);
    if (current == nullptr || IsCLocale(current)) std::setlocale(LC_MESSAGES, "C.UTF-8");
}

void Activate(const std::string& lang) {
    if (lang.empty()) {
        RestoreUserLanguage();
        return;
    }
    ::bindtextdomain(kDomain, FolderOf(lang).c_str());
    ::bind_textdomain_codeset(kDomain, "UTF-8");
    SetOwnLanguage(lang);
    // Setting the locale again drops the texts gettext has looked up in the former language.
    const char* current = std::setlocale(LC_MESSAGES, nullptr);
    const std::string name = current != nullptr ? current : "C";
    std::setlocale(LC_MESSAGES, name.c_str());
    EnsureMessagesLocale();
}
#endif

void Resolve() {
    Catalogues& s = State();
    if (s.resolved) return;
    s.resolved = true;
    s.active.clear();
#ifdef KELMORA_GETTEXT
    switch (s.choice) {
        case Language::Russian: break;
        case Language::English: s.active = FolderOf("en").empty() ? "" : "en"; break;
        case Language::System: s.active = SystemLanguage(); break;
    }
    Activate(s.active);
#endif
}

}  // namespace

const char* Tr(const char* msgid) {
    Resolve();
#ifdef KELMORA_GETTEXT
    if (!State().active.empty() && msgid != nullptr && *msgid != '\0') {
        // Qt sets the locale from the environment when it starts, perhaps back to C.
        EnsureMessagesLocale();
        return ::dgettext(kDomain, msgid);
    }
#endif
    return msgid;
}

int RussianPluralForm(unsigned long n) {
    const unsigned long d = n % 10, h = n % 100;
    if (d == 1 && h != 11) return 0;
    if (d >= 2 && d <= 4 && (h < 10 || h >= 20)) return 1;
    return 2;
}

const char* TrPlural(const char* one, const char* few, const char* many, unsigned long n) {
    Resolve();
#ifdef KELMORA_GETTEXT
    if (!State().active.empty() && one != nullptr && *one != '\0' && few != nullptr) {
        EnsureMessagesLocale();
        return ::dngettext(kDomain, one, few, n);
    }
#endif
    const int form = RussianPluralForm(n);
    return form == 0 ? one : form == 1 ? few : many;
}

std::string FormatText(const char* format, ...) {
    va_list args;
    va_start(args, format);
    va_list again;
    va_copy(again, args);
    const int n = std::vsnprintf(nullptr, 0, format, args);
    va_end(args);
    std::string out;
    if (n > 0) {
        out.resize(static_cast<size_t>(n) + 1);
        std::vsnprintf(out.data(), out.size(), format, again);
        out.resize(static_cast<size_t>(n));
    }
    va_end(again);
    return out;
}

void SetLanguage(Language choice) {
    State().choice = choice;
    State().resolved = false;
}

Language LanguageChoice() { return State().choice; }

bool ShowsRussian() {
    Resolve();
    return State().active.empty();
}

std::string ShownLanguage() {
    Resolve();
    return State().active.empty() ? "ru" : State().active;
}

void SetCatalogueFolder(const std::string& folder) {
    Catalogues& s = State();
    s.folders = {folder};
    s.folderSet = !folder.empty();
    s.resolved = false;
}

}  // namespace platform
