// Text at the toolkit's edges: UTF-8 inside the program, and edits that accept only what
// Windows-1251 can hold, so nothing is stored mangled.
#pragma once

#include <QLineEdit>
#include <QString>
#include <QValidator>
#include <string>

#include "platform/Tr.h"

inline QString ToQString(const std::string& s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }
inline std::string ToStdString(const QString& s) { return s.toStdString(); }
// A text of the resources (a template's, a menu's) in the language shown.
inline QString TrQString(const std::string& msgid) { return QString::fromUtf8(platform::Tr(msgid.c_str())); }

class CCp1251Validator : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int& pos) const override;
};

class CCp1251LineEdit : public QLineEdit {
public:
    explicit CCp1251LineEdit(QWidget* parent);
};
