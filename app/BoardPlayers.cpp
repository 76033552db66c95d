// Players: registry files, registration and login, series and ratings, unfinished games.
#include "app/BoardDlg.h"

void CBoardDlg::LoadPlayerFiles() {}
void CBoardDlg::OnClose() { EndDialog(IDCANCEL); }
void CBoardDlg::OnLButtonUp(unsigned /*flags*/, CPoint /*point*/) {}
void CBoardDlg::OnVeteran() {}
void CBoardDlg::OnNewbie() {}
void CBoardDlg::OnResults() {}
void CBoardDlg::AddGame(bool /*bWon*/) {}
void CBoardDlg::RecordGameResult(bool /*bWon*/) {}
void CBoardDlg::UpdateRatings() {}
void CBoardDlg::SaveUnfinishedGame() {}
void CBoardDlg::DeleteUnfinishedGame() {}
bool CBoardDlg::LoadUnfinishedGame() { return false; }
