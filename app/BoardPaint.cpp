// Painting of the board, the greeting screen and the side panels.
#include "app/BoardDlg.h"

void CBoardDlg::OnPaint(CDC& /*dc*/) {}
