#include "resources/Resources.h"

#include <map>

namespace res {

// Templates of the registration and login dialogs, and of the rules, credits and About windows.
void AddPlayerDialogs(std::map<int, DialogTemplate>& m);
void AddWindowDialogs(std::map<int, DialogTemplate>& m);

namespace {

std::map<int, DialogTemplate>& Dialogs() {
    static std::map<int, DialogTemplate> dialogs = [] {
        std::map<int, DialogTemplate> m;
        // The main window: no controls, everything is painted.
        m[IDD_BOARD] = DialogTemplate{IDD_BOARD, "Kelmora", "MS Sans Serif", 8, 402, 246, true, true, {}};
        AddPlayerDialogs(m);
        AddWindowDialogs(m);
        return m;
    }();
    return dialogs;
}

}  // namespace

const DialogTemplate* FindDialog(int id) {
    auto& m = Dialogs();
    const auto it = m.find(id);
    return it == m.end() ? nullptr : &it->second;
}

const std::vector<MenuItem>& MainMenu() {
    static const std::vector<MenuItem> menu = {
        {TR_NOOP("Файл"),
         0,
         {{TR_NOOP("&Открыть партию..."), ID_FILE_OPEN_GAME, {}}, {TR_NOOP("&Выход"), ID_FILE_EXIT, {}, "Ctrl+Q"}}},
        {TR_NOOP("Игра"),
         0,
         {{TR_NOOP("&Новая"), ID_GAME_NEW, {}, "Ctrl+N"},
          {TR_NOOP("&Результаты"), ID_GAME_RESULTS, {}},
          {TR_NOOP("&Ветеран"), ID_GAME_VETERAN, {}},
          {TR_NOOP("Н&овичок"), ID_GAME_NEWBIE, {}},
          {TR_NOOP("&Статистика..."), ID_GAME_STATS, {}},
          {TR_NOOP("Сво&бодная партия..."), ID_GAME_FREE, {}, "Ctrl+Shift+N"},
          {TR_NOOP("Вернуть &ход"), ID_GAME_UNDO, {}, "Ctrl+Z"},
          {TR_NOOP("Повторить хо&д"), ID_GAME_REDO, {}, "Ctrl+Shift+Z"},
          {TR_NOOP("&Подсказка"), ID_GAME_HINT, {}, {}, "H"},
          {TR_NOOP("П&артии..."), ID_GAME_HISTORY, {}}}},
        {TR_NOOP("Параметры"),
         0,
         {{TR_NOOP("&Размер поля"),
           0,
           {{"13 x 13", ID_SIZE_13, {}}, {"17 x 17", ID_SIZE_17, {}}, {"21 x 21", ID_SIZE_21, {}}}},
          {TR_NOOP("&Отвечать сразу"), ID_OPTIONS_ANSWER, {}},
          // Each language by its own name; the choice applies at once.
          {TR_NOOP("&Язык"),
           0,
           // TRANSLATORS: the language's own name; keep it as it is.
           {{TR_NOOP("Русский"), ID_LANG_RUSSIAN, {}},
            {"English", ID_LANG_ENGLISH, {}},
            {TR_NOOP("Как в системе"), ID_LANG_SYSTEM, {}}}},
          {TR_NOOP("&Во весь экран"), ID_OPTIONS_FULL_SCREEN, {}, "F11"}}},
        {TR_NOOP("Справка"),
         0,
         {{TR_NOOP("&Правила"), ID_HELP_RULES, {}, "F1"},
          {TR_NOOP("&О программе"), ID_HELP_ABOUT, {}},
          {TR_NOOP("&Управление"), ID_HELP_KEYS, {}}}},
    };
    return menu;
}

std::string LoadString(int id) {
    if (id == IDS_ABOUTBOX) return TR_NOOP("&About Kelmora...");
    return {};
}

}  // namespace res
