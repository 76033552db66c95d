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
    // The replay window paints its list, board and buttons itself, so the keys reach it.
    m[IDD_REPLAY] = DialogTemplate{IDD_REPLAY, TR_NOOP("Партии"), "MS Sans Serif", 8, 440, 270, true, false, {}};
}

}  // namespace res
