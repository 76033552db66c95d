#include <map>

#include "resources/Resources.h"

namespace res {

namespace {
constexpr int kStatic = -1;  // statics carry no id of their own
constexpr int kOk = 1;
constexpr int kCancel = 2;
constexpr int kLogin = 1006;
constexpr int kPassword = 1007;
}  // namespace

void AddPlayerDialogs(std::map<int, DialogTemplate>& m) {
    m[IDD_NEWBIE] = DialogTemplate{
        IDD_NEWBIE,
        TR_NOOP("Новичок"),
        "MS Sans Serif",
        8,
        221,
        111,
        false,
        false,
        {
            {ControlKind::Static, kStatic, TR_NOOP("Введите свой пароль и логин:"), 49, 14, 102, 8},
            {ControlKind::Static, kStatic, TR_NOOP("    Логин    (максимум 10 символов):"), 4, 37, 124, 8},
            {ControlKind::Edit, kLogin, "", 135, 34, 78, 14},
            {ControlKind::Static, kStatic, TR_NOOP("Пароль  (максимум 10 символов):"), 12, 62, 117, 8},
            {ControlKind::PasswordEdit, kPassword, "", 135, 60, 78, 14},
            {ControlKind::DefPushButton, kOk, TR_NOOP("OK"), 105, 90, 50, 14},
            {ControlKind::PushButton, kCancel, TR_NOOP("Отменить"), 164, 90, 50, 14},
        },
    };
    m[IDD_VETERAN] = DialogTemplate{
        IDD_VETERAN,
        TR_NOOP("Ветеран"),
        "MS Sans Serif",
        8,
        154,
        98,
        false,
        false,
        {
            {ControlKind::Static, kStatic, TR_NOOP("Логин:"), 16, 22, 24, 8},
            {ControlKind::Edit, kLogin, "", 47, 19, 83, 14},
            {ControlKind::Static, kStatic, TR_NOOP("Пароль:"), 11, 49, 28, 8},
            {ControlKind::PasswordEdit, kPassword, "", 47, 47, 83, 14},
            {ControlKind::DefPushButton, kOk, TR_NOOP("OK"), 59, 77, 36, 14},
            {ControlKind::PushButton, kCancel, TR_NOOP("Отмена"), 112, 77, 36, 14},
        },
    };
}

}  // namespace res
