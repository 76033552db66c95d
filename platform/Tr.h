// Every text a person reads goes through Tr. The message id is the Russian text itself, so with
// no catalogue (or a locale without one) the program reads exactly as it always has.
#pragma once

#include <string>

namespace platform {

// The text in the chosen language; `msgid` when there is no translation.
const char* Tr(const char* msgid);
inline std::string Tr(const std::string& msgid) { return Tr(msgid.c_str()); }

// printf's formatting into a string (formats from the catalogue are checked by msgfmt).
std::string FormatText(const char* format, ...);

namespace detail {
inline const char* FormatArg(const std::string& s) { return s.c_str(); }
template <typename T>
T FormatArg(T value) {
    return value;
}
}  // namespace detail

// Tr of `msgid`, then its `%s`, `%d`... filled in; strings may be passed as they are.
template <typename... Args>
std::string TrFormat(const char* msgid, const Args&... args) {
    return FormatText(Tr(msgid), detail::FormatArg(args)...);
}

// The text of a count `n`. Russian, the message ids' language, has three forms: `one` for 1, 21,
// 101..., `few` for 2 to 4, 22 to 24..., `many` for 0, 5 to 20, 25...; a catalogue's language
// takes its own forms, chosen by its Plural-Forms, from the entry of `one` and `few` (msgid and
// msgid_plural), as ngettext does.
const char* TrPlural(const char* one, const char* few, const char* many, unsigned long n);

// Which Russian form `n` takes: 0 one, 1 few, 2 many (the rule of Russian's Plural-Forms).
int RussianPluralForm(unsigned long n);

// TrPlural, then its `%d`... filled in.
template <typename... Args>
std::string TrPluralFormat(const char* one, const char* few, const char* many, unsigned long n, const Args&... args) {
    return FormatText(TrPlural(one, few, many, n), detail::FormatArg(args)...);
}

// What the player chose in the language menu; the numbers are kept in the user's settings.
enum class Language { System = 0, Russian = 1, English = 2 };

// Switches every later Tr to `choice`. System follows LANGUAGE, LC_ALL, LC_MESSAGES and LANG
// and falls back to Russian where no catalogue exists for them.
void SetLanguage(Language choice);
Language LanguageChoice();
// True when the texts shown are the Russian ones (the message ids).
bool ShowsRussian();
// The language of the texts shown, as a catalogue names it: "ru" for the message ids, else the
// catalogue's ("en").
std::string ShownLanguage();

// The folder the catalogues are looked up in instead of the usual ones (beside the program,
// then where it is installed); empty for the usual ones again. A folder without catalogues
// leaves only Russian.
void SetCatalogueFolder(const std::string& folder);

}  // namespace platform

// Marks a text for the catalogue where it is stored (tables, templates) and translated later.
#ifndef TR_NOOP
#define TR_NOOP(s) s
#endif
