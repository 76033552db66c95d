// The program's resources as data: dialog templates, menu 129, the string table and icon ids.
// Dialog geometry is in dialog units of the template's font, as the templates were drawn.
#pragma once

#include <string>
#include <vector>

// Marks the texts of the tables below for the catalogue; the host translates them where it shows
// them (the same marker as platform/Tr.h, which this layer may not include).
#ifndef TR_NOOP
#define TR_NOOP(s) s
#endif

namespace res {

constexpr int IDD_ABOUTBOX = 100;
constexpr int IDD_BOARD = 102;
constexpr int IDD_CREDITS = 103;
constexpr int IDD_NEWBIE = 133;
constexpr int IDD_VETERAN = 134;
constexpr int IDD_RULES = 136;
constexpr int IDD_STATS = 137;
constexpr int IDD_KEYS = 138;            // the keys and mouse window
constexpr int IDD_REPLAY = 139;          // the replay window of finished games
constexpr int IDD_FIRST_GAME = 140;      // how to play, after a player's registration
constexpr int IDC_NEVER_AGAIN = 1001;    // its "do not show again" check box
constexpr int IDD_FREE_GAME = 141;       // the choice of a free game beside the rated one
constexpr int IDC_FREE_OPPONENT = 1002;  // its lists: the opponent, the board, who moves first, the rule
constexpr int IDC_FREE_SIZE = 1003;
constexpr int IDC_FREE_FIRST = 1004;
constexpr int IDC_FREE_RULE = 1005;
constexpr int IDR_MAINFRAME = 128;  // About box icon
constexpr int IDI_WINDOW = 132;     // window icon
constexpr int IDR_MENU = 129;
constexpr int IDS_ABOUTBOX = 101;
constexpr int IDM_ABOUTBOX = 0x0010;
// The swap2 opening's choice: the second player's of three ways after three balls, the first
// player's of the colour after five; a button for each way and a line the game fills in.
constexpr int IDD_SWAP2_SECOND = 150;
constexpr int IDD_SWAP2_FIRST = 151;
constexpr int IDC_SWAP2_WHITE = 1020;
constexpr int IDC_SWAP2_BLACK = 1021;
constexpr int IDC_SWAP2_TWO = 1022;
constexpr int IDC_SWAP2_NOTE = 1023;

// Menu commands.
constexpr int ID_FILE_EXIT = 32771;
constexpr int ID_GAME_NEW = 32773;
constexpr int ID_SIZE_13 = 32774;
constexpr int ID_SIZE_17 = 32775;
constexpr int ID_SIZE_21 = 32776;
constexpr int ID_GAME_RESULTS = 32786;
constexpr int ID_GAME_VETERAN = 32787;
constexpr int ID_GAME_NEWBIE = 32788;
constexpr int ID_HELP_RULES = 32789;
constexpr int ID_HELP_ABOUT = 32790;
constexpr int ID_GAME_STATS = 32791;
constexpr int ID_OPTIONS_ANSWER = 32792;
constexpr int ID_HELP_KEYS = 32793;
constexpr int ID_LANG_RUSSIAN = 32794;
constexpr int ID_LANG_ENGLISH = 32795;
constexpr int ID_LANG_SYSTEM = 32796;
constexpr int ID_GAME_HISTORY = 32797;
constexpr int ID_FILE_OPEN_GAME = 32798;
constexpr int ID_GAME_HINT = 32799;
// The whole screen and back; the window itself keeps this state.
constexpr int ID_OPTIONS_FULL_SCREEN = 32800;
// The free game beside the rated one, and its take-backs.
constexpr int ID_GAME_FREE = 32801;
constexpr int ID_GAME_UNDO = 32802;
constexpr int ID_GAME_REDO = 32803;

enum class ControlKind { Static, Edit, PasswordEdit, PushButton, DefPushButton, Icon, Group, CheckBox, ComboBox };

struct ControlTemplate {
    ControlKind kind;
    int id;
    std::string text;
    int x, y, cx, cy;
    // Static text alignment: 0 left, 1 centre, 2 right.
    int align = 0;
};

struct DialogTemplate {
    int id;
    std::string caption;
    std::string fontFace;
    int fontPoints;
    int cx, cy;
    bool resizable;
    bool hasMenu;
    std::vector<ControlTemplate> controls;
};

struct MenuItem {
    std::string text;  // "&" marks the mnemonic; empty text is a separator
    int id = 0;        // 0 for a popup
    std::vector<MenuItem> items;
    // The key that gives the command from anywhere in the window, as Qt writes it ("Ctrl+N");
    // empty for none. Shown beside the item.
    std::string shortcut = {};
    // A key that the window reads itself and that gives the same command (H for the hint);
    // shown beside the item only.
    std::string key = {};
};

const DialogTemplate* FindDialog(int id);
const std::vector<MenuItem>& MainMenu();
std::string LoadString(int id);

}  // namespace res
