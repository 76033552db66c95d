// The About box: a plain dialog of static texts, the program's icon and an OK button.
#pragma once

#include "platform/Dialog.h"

class CAboutDlg : public CDialog {
public:
    CAboutDlg();
};
