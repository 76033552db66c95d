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
        {"Файл", 0, {{"&Выход", ID_FILE_EXIT, {}, "Ctrl+Q"}}},
        {"Игра",
         0,
         {{"&Новая", ID_GAME_NEW, {}, "Ctrl+N"},
          {"&Результаты", ID_GAME_RESULTS, {}},
          {"&Ветеран", ID_GAME_VETERAN, {}},
          {"Н&овичок", ID_GAME_NEWBIE, {}},
          {"&Статистика...", ID_GAME_STATS, {}},
          {"&Подсказка", ID_GAME_HINT, {}}}},
        {"Параметры",
         0,
         {{"&Размер поля", 0, {{"13 x 13", ID_SIZE_13, {}}, {"17 x 17", ID_SIZE_17, {}}, {"21 x 21", ID_SIZE_21, {}}}},
          {"&Отвечать сразу", ID_OPTIONS_ANSWER, {}}}},
        {"Справка",
         0,
         {{"&Правила", ID_HELP_RULES, {}, "F1"},
          {"&О программе", ID_HELP_ABOUT, {}},
          {"&Управление", ID_HELP_KEYS, {}}}},
    };
    return menu;
}

std::string LoadString(int id) {
    if (id == IDS_ABOUTBOX) return "&About Kelmora...";
    return {};
}

}  // namespace res
