#include <map>

#include "resources/Resources.h"

namespace res {

namespace {
constexpr int IDC_STATIC = -1;
constexpr int IDOK_ = 1;
constexpr int IDCANCEL_ = 2;
}  // namespace

void AddWindowDialogs(std::map<int, DialogTemplate>& m) {
    m[IDD_ABOUTBOX] =
        DialogTemplate{IDD_ABOUTBOX,
                       TR_NOOP("About Kelmora"),
                       "MS Sans Serif",
                       8,
                       235,
                       70,
                       false,
                       false,
                       {
                           {ControlKind::Icon, IDR_MAINFRAME, "", 193, 33, 20, 20},
                           {ControlKind::Static, IDC_STATIC, TR_NOOP("Kelmora Version 1.1"), 50, 10, 100, 8},
                           {ControlKind::Static, IDC_STATIC, TR_NOOP("Copyright (C) 2004"), 50, 46, 92, 8},
                           {ControlKind::DefPushButton, IDOK_, TR_NOOP("OK"), 178, 7, 50, 14},
                       }};
    // No caption and no controls: the window paints its pages and buttons itself.
    m[IDD_CREDITS] = DialogTemplate{IDD_CREDITS, "", "MS Sans Serif", 8, 175, 105, false, false, {}};
    m[IDD_RULES] = DialogTemplate{IDD_RULES,
                                  TR_NOOP("Правила"),
                                  "MS Sans Serif",
                                  8,
                                  329,
                                  250,
                                  false,
                                  false,
                                  {
                                      {ControlKind::PushButton, IDCANCEL_, TR_NOOP("Отменить"), 274, 232, 48, 14},
                                  }};
    // The statistics window (painted bar chart) with its close button.
    m[IDD_STATS] = DialogTemplate{IDD_STATS,
                                  TR_NOOP("Статистика"),
                                  "MS Sans Serif",
                                  8,
                                  320,
                                  230,
                                  false,
                                  false,
                                  {
                                      {ControlKind::DefPushButton, IDCANCEL_, TR_NOOP("Закрыть"), 262, 212, 50, 14},
                                  }};
    // The keys and mouse window: a painted list and its close button.
    m[IDD_KEYS] = DialogTemplate{IDD_KEYS,
                                 TR_NOOP("Управление"),
                                 "MS Sans Serif",
                                 8,
                                 329,
                                 250,
                                 false,
                                 false,
                                 {
                                     {ControlKind::DefPushButton, IDCANCEL_, "Закрыть", 274, 232, 48, 14},
                                 }};
    // How to play, shown once a player has registered: the lines, the check box and OK.
    m[IDD_FIRST_GAME] = DialogTemplate{
        IDD_FIRST_GAME,
        TR_NOOP("Как играть"),
        "MS Sans Serif",
        8,
        270,
        132,
        false,
        false,
        {
            {ControlKind::Static, IDC_STATIC, TR_NOOP("Вы играете зелеными шарами и всегда ходите первым."), 10, 8, 250,
             10},
            {ControlKind::Static, IDC_STATIC, TR_NOOP("Левый щелчок ставит ваш шар на свободную клетку."), 10, 20, 250,
             10},
            {ControlKind::Static, IDC_STATIC,
             TR_NOOP("Затем правый щелчок (или Tab) — и программа ставит свой синий шар."), 10, 32, 250, 10},
            {ControlKind::Static, IDC_STATIC, TR_NOOP("Чтобы программа отвечала сама: «Параметры → Отвечать сразу»."),
             10, 44, 250, 10},
            {ControlKind::Static, IDC_STATIC, TR_NOOP("Пять шаров в ряд по прямой или по диагонали выигрывают."), 10,
             56, 250, 10},
            {ControlKind::Static, IDC_STATIC, TR_NOOP("Правила — F1, все клавиши — «Справка → Управление»."), 10, 68,
             250, 10},
            {ControlKind::CheckBox, IDC_NEVER_AGAIN, TR_NOOP("Больше не показывать"), 10, 92, 160, 12},
            {ControlKind::DefPushButton, IDOK_, TR_NOOP("OK"), 210, 110, 50, 14},
        }};
    // The free game: five lists, each after the label that names it, then OK and Cancel.
    m[IDD_FREE_GAME] = DialogTemplate{IDD_FREE_GAME,
                                      TR_NOOP("Свободная партия"),
                                      "MS Sans Serif",
                                      8,
                                      280,
                                      132,
                                      false,
                                      false,
                                      {
                                          {ControlKind::Static, IDC_STATIC, TR_NOOP("Соперник:"), 10, 10, 80, 10},
                                          {ControlKind::ComboBox, IDC_FREE_OPPONENT, "", 95, 8, 175, 14},
                                          {ControlKind::Static, IDC_STATIC, TR_NOOP("Поле:"), 10, 30, 80, 10},
                                          {ControlKind::ComboBox, IDC_FREE_SIZE, "", 95, 28, 175, 14},
                                          {ControlKind::Static, IDC_STATIC, TR_NOOP("Первым ходит:"), 10, 50, 80, 10},
                                          {ControlKind::ComboBox, IDC_FREE_FIRST, "", 95, 48, 175, 14},
                                          {ControlKind::Static, IDC_STATIC, TR_NOOP("Правила:"), 10, 70, 80, 10},
                                          {ControlKind::ComboBox, IDC_FREE_RULE, "", 95, 68, 175, 14},
                                          {ControlKind::Static, IDC_STATIC, TR_NOOP("Начало партии:"), 10, 90, 80, 10},
                                          {ControlKind::ComboBox, IDC_FREE_OPENING, "", 95, 88, 175, 14},
                                          {ControlKind::DefPushButton, IDOK_, TR_NOOP("Начать"), 166, 112, 50, 14},
                                          {ControlKind::PushButton, IDCANCEL_, TR_NOOP("Отменить"), 220, 112, 50, 14},
                                      }};
    // The replay window paints its list, board and buttons itself, so the keys reach it.
    m[IDD_REPLAY] = DialogTemplate{IDD_REPLAY, TR_NOOP("Партии"), "MS Sans Serif", 8, 440, 270, true, false, {}};
    // The swap2 choices: what stands on the board, a line the game may fill in (who plays which
    // balls), the question and a button for each way.
    m[IDD_SWAP2_SECOND] = DialogTemplate{
        IDD_SWAP2_SECOND,
        TR_NOOP("Свап2: выбор"),
        "MS Sans Serif",
        8,
        270,
        86,
        false,
        false,
        {
            {ControlKind::Static, IDC_STATIC, TR_NOOP("На поле три шара: два чёрных и один белый."), 10, 8, 250, 10},
            {ControlKind::Static, IDC_SWAP2_NOTE, TR_NOOP("После выбора цвета ходят белые."), 10, 20, 250, 20},
            {ControlKind::Static, IDC_STATIC, TR_NOOP("Выберите, как продолжить:"), 10, 44, 250, 10},
            {ControlKind::DefPushButton, IDC_SWAP2_WHITE, TR_NOOP("Играть белыми"), 10, 62, 72, 14},
            {ControlKind::PushButton, IDC_SWAP2_BLACK, TR_NOOP("Взять чёрные"), 88, 62, 72, 14},
            {ControlKind::PushButton, IDC_SWAP2_TWO, TR_NOOP("Поставить ещё два шара"), 166, 62, 94, 14},
        }};
    m[IDD_SWAP2_FIRST] = DialogTemplate{
        IDD_SWAP2_FIRST,
        TR_NOOP("Свап2: выбор цвета"),
        "MS Sans Serif",
        8,
        270,
        86,
        false,
        false,
        {
            {ControlKind::Static, IDC_STATIC, TR_NOOP("На поле пять шаров: три чёрных и два белых."), 10, 8, 250, 10},
            {ControlKind::Static, IDC_SWAP2_NOTE, TR_NOOP("После выбора цвета ходят белые."), 10, 20, 250, 20},
            {ControlKind::Static, IDC_STATIC, TR_NOOP("Выберите свой цвет:"), 10, 44, 250, 10},
            {ControlKind::DefPushButton, IDC_SWAP2_WHITE, TR_NOOP("Играть белыми"), 10, 62, 72, 14},
            {ControlKind::PushButton, IDC_SWAP2_BLACK, TR_NOOP("Взять чёрные"), 88, 62, 72, 14},
        }};
}

}  // namespace res
