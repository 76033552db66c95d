// The desktop's accessibility objects for a window whose content is painted.
#pragma once

class QWidget;

// Makes the painted client area of every window whose dialog has a CAccessibleView readable.
void InstallAccessibility();
// The dialog may have changed what a screen reader reads: compared once the events in hand are
// done, and every change announced.
void AccessibleViewChanged(QWidget* canvas);
