// Qt's own texts (the file dialog's buttons, labels and columns) and its number and date forms in
// the interface's language.
#pragma once

#include <string>

// Loads Qt's translation of the language the program shows (qtbase_<language>.qm from Qt's
// translations folder) in place of the one loaded before, and makes that language Qt's default
// locale. Without the file Qt's texts stay English. Returns whether a translation is loaded.
bool ApplyQtLanguage();

// The file ApplyQtLanguage loads for a language ("ru"), whether it exists or not.
std::string QtTranslationFile(const std::string& language);
