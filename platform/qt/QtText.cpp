#include "platform/qt/QtText.h"

#include "platform/Cp1251.h"

QValidator::State CCp1251Validator::validate(QString& input, int& /*pos*/) const {
    return platform::IsCp1251Text(ToStdString(input)) ? Acceptable : Invalid;
}

CCp1251LineEdit::CCp1251LineEdit(QWidget* parent) : QLineEdit(parent) { setValidator(new CCp1251Validator(this)); }
