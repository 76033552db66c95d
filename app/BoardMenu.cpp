// Menu commands, panel button hover and the reset of a new game.
#include "app/BoardDlg.h"

void CBoardDlg::OnExit() { EndDialog(IDOK); }
void CBoardDlg::OnNewGame() {}
void CBoardDlg::OnSize13() {}
void CBoardDlg::OnSize17() {}
void CBoardDlg::OnSize21() {}
void CBoardDlg::OnMouseMove(unsigned /*flags*/, CPoint /*point*/) {}
void CBoardDlg::StartNewGame() {}
void CBoardDlg::OnRules() {}
void CBoardDlg::OnAbout() {}
