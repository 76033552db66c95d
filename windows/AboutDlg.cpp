#include "windows/AboutDlg.h"

#include "resources/Resources.h"

CAboutDlg::CAboutDlg() : CDialog(res::IDD_ABOUTBOX) {}
