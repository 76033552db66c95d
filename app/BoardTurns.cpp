// Move input and turn flow: the player's ball, the program's reply, the end of a game.
#include "app/BoardDlg.h"

void CBoardDlg::OnLButtonDown(unsigned /*flags*/, CPoint /*point*/) {}
void CBoardDlg::OnRButtonDown(unsigned /*flags*/, CPoint /*point*/) {}
void CBoardDlg::PlayLowLevelReply() {}
void CBoardDlg::PlayHighLevelReply() {}
void CBoardDlg::PlaceProgramBall(int /*x*/, int /*y*/) {}
