// Every text a person reads goes through the catalogue: each Cyrillic literal of the program is
// in the template where it stands; with a pseudo-translation ("⟦text⟧") every painted text,
// menu item, template text and message comes out marked; data files never hold a translation;
// and without a catalogue the program reads as it did.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "BoardLooks.h"
#include "app/BoardDlg.h"
#include "platform/File.h"
#include "platform/Tr.h"
#include "players/Journal.h"
#include "players/Registry.h"
#include "resources/Resources.h"
#include "windows/CreditsDlg.h"
#include "windows/RulesDlg.h"
#include "windows/StatsDlg.h"

namespace {

namespace fs = std::filesystem;
using Op = CRecordingDC::Op;

// The suites compare Russian texts: whatever the developer's locale, they read Russian unless a
// test asks for a language (the test presets set the same).
const bool kRussianByDefault = [] {
    ::setenv("LANGUAGE", "", 1);
    ::setenv("LC_ALL", "C.UTF-8", 1);
    return true;
}();

const fs::path kSource = KELMORA_SOURCE_DIR;

std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

std::string Unescape(const std::string& s) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '\\' || i + 1 == s.size()) {
            out += s[i];
            continue;
        }
        const char c = s[++i];
        out += c == 'n' ? '\n' : c == 't' ? '\t' : c;
    }
    return out;
}

// The message ids of a template, each with the files it was found in.
std::map<std::string, std::set<std::string>> ReadTemplate(const fs::path& pot) {
    std::map<std::string, std::set<std::string>> out;
    std::istringstream in(ReadText(pot));
    std::set<std::string> files;
    std::string line, id, plural;
    bool inId = false, inPlural = false;
    while (std::getline(in, line)) {
        if (line.rfind("#: ", 0) == 0) {
            std::istringstream names(line.substr(3));
            for (std::string f; names >> f;) files.insert(f);
        } else if (line.rfind("msgid \"", 0) == 0) {
            id = Unescape(line.substr(7, line.size() - 8));
            plural.clear();
            inId = true;
        } else if (line.rfind("msgid_plural \"", 0) == 0) {
            plural = Unescape(line.substr(14, line.size() - 15));
            inId = false;
            inPlural = true;
        } else if ((inId || inPlural) && line.size() >= 2 && line[0] == '"') {
            (inId ? id : plural) += Unescape(line.substr(1, line.size() - 2));
        } else if (line.rfind("msgstr", 0) == 0) {
            if (!id.empty()) out[id].insert(files.begin(), files.end());
            if (!plural.empty()) out[plural].insert(files.begin(), files.end());
            files.clear();
            inId = inPlural = false;
        }
    }
    return out;
}

struct Literal {
    std::string text;  // adjacent literals joined, escapes as written
    int line;
    // The third of TrPlural's Russian forms: Russian alone uses it, so it is in no catalogue.
    bool bRussianForm = false;
};

// Whether the source before `end` is "TrPlural(" or "TrPluralFormat(", blanks aside.
bool AfterPluralCall(const std::string& src, size_t end) {
    while (end > 0 && std::isspace(static_cast<unsigned char>(src[end - 1]))) --end;
    for (const std::string call : {"TrPlural(", "TrPluralFormat("})
        if (end >= call.size() && src.compare(end - call.size(), call.size(), call) == 0) return true;
    return false;
}

// The string literals of a source file, comments and character literals skipped.
std::vector<Literal> StringLiterals(const std::string& src) {
    std::vector<Literal> out;
    std::vector<bool> pluralCall;  // each literal begins a TrPlural call's arguments
    std::vector<bool> afterComma;  // only a comma and blanks lie between it and the last one
    int line = 1;
    bool joinNext = false;  // only blanks and comments since the last literal
    bool comma = false;     // only blanks and one comma since the last literal
    for (size_t i = 0; i < src.size(); ++i) {
        const char c = src[i];
        if (c == '\n') ++line;
        if (c == '/' && i + 1 < src.size() && src[i + 1] == '/') {
            while (i < src.size() && src[i] != '\n') ++i;
            ++line;
            continue;
        }
        if (c == '/' && i + 1 < src.size() && src[i + 1] == '*') {
            for (i += 2; i + 1 < src.size() && !(src[i] == '*' && src[i + 1] == '/'); ++i) line += src[i] == '\n';
            ++i;
            continue;
        }
        if (c == '\'' && !(i > 0 && std::isalnum(static_cast<unsigned char>(src[i - 1])))) {
            for (++i; i < src.size() && src[i] != '\''; ++i)
                if (src[i] == '\\') ++i;
            joinNext = false;
            continue;
        }
        if (c == '"') {
            const size_t start = i;
            std::string text;
            for (++i; i < src.size() && src[i] != '"'; ++i) {
                if (src[i] == '\\') text += src[i++];
                text += src[i];
            }
            if (joinNext && !out.empty()) {
                out.back().text += text;
            } else {
                out.push_back({text, line});
                pluralCall.push_back(AfterPluralCall(src, start));
                afterComma.push_back(comma);
                const size_t k = out.size() - 1;
                out[k].bRussianForm = k >= 2 && pluralCall[k - 2] && afterComma[k - 1] && afterComma[k];
            }
            joinNext = true;
            comma = false;
            continue;
        }
        if (!std::isspace(static_cast<unsigned char>(c))) {
            comma = c == ',' && joinNext;
            joinNext = false;
        }
    }
    return out;
}

bool HasCyrillic(const std::string& s) {
    for (size_t i = 0; i + 1 < s.size(); ++i) {
        const auto a = static_cast<unsigned char>(s[i]), b = static_cast<unsigned char>(s[i + 1]);
        if (a >= 0xD0 && a <= 0xD3 && (b & 0xC0) == 0x80) return true;
    }
    return false;
}

// What xgettext finds in the sources now, as scripts/update-po makes the template.
TEST(Catalogue, EveryCyrillicLiteralOfTheProgramIsExtractedWhereItStands) {
    const fs::path pot = fs::temp_directory_path() / ("kelmora-extract-" + std::to_string(::getpid()) + ".pot");
    const std::string command =
        "bash '" + (kSource / "scripts" / "update-po").string() + "' --extract '" + pot.string() + "' 2>/dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0) << "xgettext (Debian's gettext) is needed";
    const auto ids = ReadTemplate(pot);
    fs::remove(pot);
    ASSERT_GT(ids.size(), 100u);
    int seen = 0;
    for (const char* dir : {"app", "windows", "players", "platform", "resources", "model", "opponent", "main"})
        for (const auto& entry : fs::recursive_directory_iterator(kSource / dir)) {
            const std::string ext = entry.path().extension().string();
            if (ext != ".cpp" && ext != ".h") continue;
            const std::string file = fs::relative(entry.path(), kSource).string();
            for (const Literal& lit : StringLiterals(ReadText(entry.path()))) {
                if (!HasCyrillic(lit.text) || lit.bRussianForm) continue;
                ++seen;
                const auto it = ids.find(Unescape(lit.text));
                EXPECT_TRUE(it != ids.end() && it->second.count(file) != 0)
                    << file << ":" << lit.line << ": \"" << lit.text << "\" is not marked for the catalogue";
            }
        }
    EXPECT_GT(seen, 100);
}

TEST(Catalogue, TheLiteralReaderJoinsAdjacentLiteralsAndSkipsComments) {
    const auto lits = StringLiterals("// \"a\"\n/* \"b\" */ x(\"c\" \"d\", 'e', '\"', 1'000, \"f\\\"g\")");
    ASSERT_EQ(lits.size(), 2u);
    EXPECT_EQ(lits[0].text, "cd");
    EXPECT_EQ(lits[1].text, "f\\\"g");
    EXPECT_EQ(lits[0].line, 2);
    // The third of a count's forms is Russian's own; a third argument elsewhere is not.
    const auto forms = StringLiterals("TrPluralFormat(\"a\", \"b\", \"c\", n); f(\"d\", \"e\", \"g\");");
    ASSERT_EQ(forms.size(), 6u);
    EXPECT_FALSE(forms[0].bRussianForm || forms[1].bRussianForm);
    EXPECT_TRUE(forms[2].bRussianForm);
    EXPECT_FALSE(forms[5].bRussianForm);
}

// The texts of the board window in a look, the ratings table's rows left out.
std::vector<std::string> BoardTexts(BoardLook look) {
    CLookedBoard board(1000, 700, look);
    std::vector<std::string> out;
    for (const auto& [c, bRow] : board.Texts())
        if (!bRow) out.push_back(c.text);
    return out;
}

// The texts the rules, credits (both pages) and statistics windows paint.
std::vector<std::string> WindowTexts() {
    CRulesDlg rules;
    CFakeHost rulesHost(&rules, 493, 406);
    rules.OnInitDialog();
    CCreditsDlg credits;
    CFakeHost creditsHost(&credits, 350, 210);
    CStatsDlg stats(CPlayerResults{}, "anna");
    CFakeHost statsHost(&stats, 480, 373);
    std::vector<std::string> out;
    for (CDialog* d : {static_cast<CDialog*>(&rules), static_cast<CDialog*>(&credits), static_cast<CDialog*>(&stats)})
        for (int page = 0; page < (d == &credits ? 2 : 1); ++page) {
            credits.m_bProductPage = page;
            CRecordingDC dc;
            d->OnPaint(dc);
            for (const auto& c : dc.Of(Op::Text)) out.push_back(c.text);
        }
    return out;
}

// A start that has everything to say: recovery failed, a reset not written, a write left
// pending and repeated logins.
std::vector<std::string> LoadMessages() {
    players::CRegistryLoad load;
    load.bRecoveryFailed = true;
    load.bReset = true;
    load.nWriteError = EACCES;
    load.nPendingError = ENOSPC;
    load.bDuplicates = true;
    return players::RegistryLoadMessages(load);
}

bool HasLetter(const std::string& s) {
    for (const char ch : s)
        if (std::isalpha(static_cast<unsigned char>(ch)) || (static_cast<unsigned char>(ch) & 0x80)) return true;
    return false;
}

// The text with every "⟦...⟧" taken out, inner ones first.
std::string WithoutMarkedParts(std::string s) {
    const std::string open = "⟦", close = "⟧";
    for (size_t end; (end = s.find(close)) != std::string::npos;) {
        const size_t begin = s.rfind(open, end);
        if (begin == std::string::npos) break;
        s.erase(begin, end + close.size() - begin);
    }
    return s;
}

bool Marked(const std::string& s) {
    const std::string open = "⟦", close = "⟧";
    return s.size() >= open.size() + close.size() && s.compare(0, open.size(), open) == 0 &&
           s.compare(s.size() - close.size(), close.size(), close) == 0;
}

// Texts no language changes: the scroll buttons' letters, the sizes, a language's own name and
// the program's.
const std::set<std::string> kNotTexts = {"U", "D", "(C)", "13 x 13", "17 x 17", "21 x 21", "English", "Kelmora"};

#ifdef KELMORA_PSEUDO_DIR
class PseudoLocale : public ::testing::Test {
protected:
    void SetUp() override {
        platform::SetCatalogueFolder(KELMORA_PSEUDO_DIR);
        platform::SetLanguage(platform::Language::English);
        ASSERT_FALSE(platform::ShowsRussian()) << "no pseudo-catalogue in " << KELMORA_PSEUDO_DIR;
    }
    void TearDown() override {
        platform::SetCatalogueFolder("");
        platform::SetLanguage(platform::Language::System);
    }
    static void ExpectMarked(const std::string& text) {
        if (HasLetter(text) && kNotTexts.count(text) == 0) {
            EXPECT_TRUE(Marked(text)) << "\"" << text << "\" passed by the catalogue";
        }
    }
};

TEST_F(PseudoLocale, EveryPaintedTextOfTheBoardWindowAndItsWindowsIsTranslated) {
    for (const BoardLook look :
         {BoardLook::Greeting, BoardLook::Running, BoardLook::Won, BoardLook::Lost, BoardLook::Draw})
        for (const std::string& text : BoardTexts(look)) ExpectMarked(text);
    int texts = 0;
    for (const std::string& text : WindowTexts()) {
        ExpectMarked(text);
        texts += HasLetter(text);
    }
    EXPECT_GT(texts, 40);
}

TEST_F(PseudoLocale, EveryMenuItemAndTemplateTextIsTranslatedWhereTheHostShowsIt) {
    const auto walk = [](const auto& self, const std::vector<res::MenuItem>& items) -> void {
        for (const auto& item : items) {
            if (!item.text.empty()) ExpectMarked(platform::Tr(item.text.c_str()));
            self(self, item.items);
        }
    };
    walk(walk, res::MainMenu());
    ExpectMarked(platform::Tr(res::LoadString(res::IDS_ABOUTBOX).c_str()));
    // Every template there is, the ones windows added later too.
    int templates = 0;
    for (int id = 100; id < 200; ++id) {
        const res::DialogTemplate* t = res::FindDialog(id);
        if (t == nullptr) continue;
        ++templates;
        // The main window's title is the program's name.
        if (id != res::IDD_BOARD) ExpectMarked(platform::Tr(t->caption.c_str()));
        for (const auto& c : t->controls) ExpectMarked(platform::Tr(c.text.c_str()));
    }
    EXPECT_GE(templates, 7);
}

TEST_F(PseudoLocale, MessagesAreTranslatedWholeWithTheirPartsFilledIn) {
    CBoardDlg dlg;
    CFakeHost host(&dlg);
    dlg.m_aResults.resize(1);
    dlg.m_aNames = {players::kTotalsName};
    dlg.OnNewGame();
    dlg.OnCommand(res::ID_SIZE_13);
    dlg.m_bGreeting = 0;
    dlg.m_game.m_bRunning = 1;
    dlg.OnNewGame();
    ASSERT_EQ(host.m_boxes.size(), 3u);
    for (const auto& box : host.m_boxes) ExpectMarked(box.text);

    const auto messages = LoadMessages();
    ASSERT_EQ(messages.size(), 4u);
    for (const auto& m : messages) ExpectMarked(m);
    EXPECT_NE(messages[1].find("⟦нет прав на запись⟧"), std::string::npos) << messages[1];
    EXPECT_NE(messages[2].find("⟦на диске нет места⟧"), std::string::npos) << messages[2];
}

// A damaged player file is kept aside and the list begun again or the table rebuilt: the player
// reads why in the language shown, while the journal of that change (a data file) keeps the
// Russian text. Each operation of the change fails in turn, so that some leave the journal.
TEST_F(PseudoLocale, TheJournalOfAResetOrARebuildKeepsTheRussianNote) {
    char tmpl[] = "/tmp/kelmora-tr-XXXXXX";
    ASSERT_NE(::mkdtemp(tmpl), nullptr);
    const fs::path old = fs::current_path();
    fs::current_path(tmpl);
    // A damaged names file begins the list again; a damaged ratings file rebuilds the table.
    for (const std::string& damaged : {players::kNamesFile, players::kRatingsFile}) {
        SCOPED_TRACE(damaged);
        int journals = 0;
        for (long n = 1; n < 40; ++n) {
            fs::remove_all(players::kDataFolder);
            fs::create_directory(players::kDataFolder);
            players::CPlayerRegistry reg;
            players::LoadOrCreateRegistry(reg);
            std::ofstream(damaged, std::ios::binary | std::ios::trunc) << "not a player file";
            platform::SetFault(n, platform::FaultMode::Fail, EIO);
            const players::CRegistryLoad load = players::LoadOrCreateRegistry(reg);
            platform::ClearFault();
            // Made of translated parts: no Russian left outside them.
            if (load.nWriteError == 0) {
                EXPECT_FALSE(HasCyrillic(WithoutMarkedParts(load.strResetText))) << load.strResetText;
            }
            if (!fs::exists(players::kJournalFile)) continue;
            ++journals;
            const std::string bytes = ReadText(players::kJournalFile);
            EXPECT_EQ(bytes.find("⟦"), std::string::npos) << "operation " << n;
            EXPECT_NE(bytes.find("повреждён"), std::string::npos) << "operation " << n;
        }
        EXPECT_GT(journals, 0);
    }
    fs::current_path(old);
    fs::remove_all(tmpl);
}
#endif

// The system's language, read from the environment as gettext reads it, with the catalogue
// beside the tests; Russian, the C locale and a language without a catalogue read Russian.
TEST(SystemLanguage, FollowsLanguageLcAllLcMessagesAndLangWhereACatalogueExists) {
    const char* const kVars[4] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};
    // Russian first, so that the environment saved is the user's, not one set for gettext.
    platform::SetLanguage(platform::Language::Russian);
    ASSERT_TRUE(platform::ShowsRussian());
    std::map<std::string, std::string> saved;
    for (const char* v : kVars)
        if (const char* now = std::getenv(v)) saved[v] = now;
    struct Case {
        const char* env[4];  // LANGUAGE, LC_ALL, LC_MESSAGES, LANG; "" unset
        bool bEnglish;
    };
    const Case kCases[] = {
        {{"", "", "", ""}, false},
        {{"", "", "", "C.UTF-8"}, false},
        {{"", "", "", "POSIX"}, false},
        {{"", "", "", "de_DE.UTF-8"}, false},
        {{"", "", "", "ru_RU.UTF-8"}, false},
        {{"", "", "", "en_US.UTF-8"}, true},
        {{"", "", "", "en"}, true},
        {{"", "", "", "en_GB@euro"}, true},
        {{"en", "C", "", "en_US.UTF-8"}, false},
        {{"en", "", "", "C"}, false},
        {{"en", "", "", "C.UTF-8"}, true},
        {{"ru:en", "", "", "en_US.UTF-8"}, false},
        {{"fr:en", "", "", "fr_FR.UTF-8"}, true},
        {{"fr:de", "", "", "en_US.UTF-8"}, true},
        {{"", "", "en_GB.UTF-8", "de_DE.UTF-8"}, true},
        {{"", "", "de_DE.UTF-8", "en_GB.UTF-8"}, false},
        {{"", "en_US.UTF-8", "de_DE.UTF-8", ""}, true},
        {{"", "de_DE.UTF-8", "en_GB.UTF-8", "en_GB.UTF-8"}, false},
    };
    for (const Case& c : kCases) {
        std::string what;
        for (int k = 0; k < 4; ++k) {
            if (*c.env[k] != '\0')
                ::setenv(kVars[k], c.env[k], 1);
            else
                ::unsetenv(kVars[k]);
            what += std::string(kVars[k]) + "=" + c.env[k] + " ";
        }
        platform::SetLanguage(platform::Language::System);
        EXPECT_EQ(!platform::ShowsRussian(), c.bEnglish) << what;
    }
    // Back to Russian, LANGUAGE is the user's again.
    ::setenv("LANGUAGE", "fr:en", 1);
    ::setenv("LANG", "fr_FR.UTF-8", 1);
    platform::SetLanguage(platform::Language::System);
    EXPECT_FALSE(platform::ShowsRussian());
    platform::SetLanguage(platform::Language::Russian);
    EXPECT_TRUE(platform::ShowsRussian());
    EXPECT_STREQ(std::getenv("LANGUAGE"), "fr:en");

    for (const char* v : kVars) {
        if (saved.count(v) != 0)
            ::setenv(v, saved[v].c_str(), 1);
        else
            ::unsetenv(v);
    }
    platform::SetLanguage(platform::Language::System);
}

// Without a catalogue, English asked for or not, the texts are the Russian ones the program
// has always shown, recorded in tests/data/russian-texts.txt before the catalogue came.
std::string RussianDump() {
    std::ostringstream out;
    const auto walk = [&out](const auto& self, const std::vector<res::MenuItem>& items,
                             const std::string& path) -> void {
        for (const auto& item : items) {
            // The language menu came with the catalogue.
            if (item.id == res::ID_LANG_RUSSIAN || item.id == res::ID_LANG_ENGLISH || item.id == res::ID_LANG_SYSTEM ||
                (item.id == 0 && !item.items.empty() && item.items.front().id == res::ID_LANG_RUSSIAN))
                continue;
            out << "menu " << path << platform::Tr(item.text.c_str()) << "\n";
            self(self, item.items, path + platform::Tr(item.text.c_str()) + "/");
        }
    };
    walk(walk, res::MainMenu(), "");
    out << "string " << platform::Tr(res::LoadString(res::IDS_ABOUTBOX).c_str()) << "\n";
    for (const int id :
         {res::IDD_ABOUTBOX, res::IDD_BOARD, res::IDD_NEWBIE, res::IDD_VETERAN, res::IDD_RULES, res::IDD_STATS}) {
        const res::DialogTemplate* t = res::FindDialog(id);
        out << "dialog " << id << " " << platform::Tr(t->caption.c_str()) << "\n";
        for (const auto& c : t->controls) out << "control " << platform::Tr(c.text.c_str()) << "\n";
    }
    for (const BoardLook look :
         {BoardLook::Greeting, BoardLook::Running, BoardLook::Won, BoardLook::Lost, BoardLook::Draw})
        for (const std::string& text : BoardTexts(look)) out << "panel " << text << "\n";
    for (const std::string& text : WindowTexts()) out << "painted " << text << "\n";
    for (const std::string& m : LoadMessages()) out << "message " << m << "\n";
    out << "message " << players::ChangeFailedMessage("Регистрация не сохранена", EROFS) << "\n";
    return out.str();
}

TEST(RussianTexts, WithoutACatalogueEveryTextIsAsRecorded) {
    const std::string recorded = ReadText(kSource / "tests" / "data" / "russian-texts.txt");
    ASSERT_FALSE(recorded.empty());
    for (const auto choice : {platform::Language::System, platform::Language::English, platform::Language::Russian}) {
        platform::SetCatalogueFolder("/nonexistent");
        platform::SetLanguage(choice);
        EXPECT_TRUE(platform::ShowsRussian());
        EXPECT_EQ(RussianDump(), recorded) << static_cast<int>(choice);
    }
    // With the catalogue, Russian chosen is Russian too.
    platform::SetCatalogueFolder("");
    platform::SetLanguage(platform::Language::Russian);
    EXPECT_EQ(RussianDump(), recorded);
    platform::SetLanguage(platform::Language::System);
}

}  // namespace
