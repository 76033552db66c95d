// Controls of dialogs built from their templates: placed by dialog units, in the dialog's font,
// with the edits' limits, masking and code-page check of the original platform's dialogs.
#pragma once

#include <QFont>
#include <QWidget>

#include "resources/Resources.h"

// The template's font in the face that stands in for it, with the character cell the original
// font had at 96 dots per inch ("MS Sans Serif" 8: 13 pixels).
QFont DialogFont(const res::DialogTemplate& t);

// One control of a template as a widget of parent, placed and in the given font. Buttons are
// returned unconnected; the caller binds them to the dialog. Group boxes give nullptr.
QWidget* CreateTemplateControl(const res::ControlTemplate& c, QWidget* parent, const QFont& font);
