#include "platform/qt/QtDialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QIcon>
#include <QLabel>
#include <QPushButton>

#include "platform/Dc.h"
#include "platform/qt/QtDc.h"
#include "platform/qt/QtHost.h"
#include "platform/qt/QtText.h"

QFont DialogFont(const res::DialogTemplate& t) {
    // The stand-in face runs wider than the original one: take the largest cell, up to the
    // original's, at which every text of the template fits its control.
    const int points = t.fontPoints > 0 ? t.fontPoints : 8;
    const int original = (points * 13 + 4) / 8;
    QFont font;
    for (int cell = original; cell >= original * 2 / 3; --cell) {
        font = MakeQtFont(CFontSpec{cell, 0, FW_NORMAL, t.fontFace});
        const QFontMetrics fm(font);
        bool fits = true;
        for (const auto& c : t.controls) {
            const bool button = c.kind == res::ControlKind::PushButton || c.kind == res::ControlKind::DefPushButton;
            const bool check = c.kind == res::ControlKind::CheckBox;
            if (c.kind != res::ControlKind::Static && !button && !check) continue;
            // A check box's text stands beside its box.
            const int room = DialogUnitsToPixels(c.x, c.y, c.cx, c.cy).width() - (button ? 8 : check ? 24 : 0);
            if (fm.horizontalAdvance(TrQString(c.text)) > room) fits = false;
        }
        if (fits) break;
    }
    return font;
}

QWidget* CreateTemplateControl(const res::ControlTemplate& c, QWidget* parent, const QFont& font) {
    const QRect r = DialogUnitsToPixels(c.x, c.y, c.cx, c.cy);
    QWidget* w = nullptr;
    switch (c.kind) {
        case res::ControlKind::Static: {
            auto* label = new QLabel(TrQString(c.text), parent);
            label->setAlignment((c.align == 1   ? Qt::AlignHCenter
                                 : c.align == 2 ? Qt::AlignRight
                                                : Qt::AlignLeft) |
                                Qt::AlignTop);
            label->setTextFormat(Qt::PlainText);
            w = label;
            break;
        }
        case res::ControlKind::Edit:
        case res::ControlKind::PasswordEdit: {
            // Scrolls horizontally as text is typed; refuses what the code page cannot hold.
            auto* edit = new CCp1251LineEdit(parent);
            if (c.kind == res::ControlKind::PasswordEdit) edit->setEchoMode(QLineEdit::Password);
            edit->setText(ToQString(c.text));
            w = edit;
            break;
        }
        case res::ControlKind::PushButton:
        case res::ControlKind::DefPushButton: {
            auto* button = new QPushButton(TrQString(c.text), parent);
            // Enter presses the focused button, else the default one.
            button->setDefault(c.kind == res::ControlKind::DefPushButton);
            button->setAutoDefault(true);
            w = button;
            break;
        }
        case res::ControlKind::Icon: {
            auto* label = new QLabel(parent);
            label->setPixmap(QIcon(QStringLiteral(":/icons/%1.svg").arg(c.id)).pixmap(r.size()));
            w = label;
            break;
        }
        case res::ControlKind::CheckBox: w = new QCheckBox(TrQString(c.text), parent); break;
        // Its entries come from the dialog (SetDlgItemList), already in the language.
        case res::ControlKind::ComboBox: w = new QComboBox(parent); break;
        case res::ControlKind::Group: return nullptr;
    }
    w->setFont(font);
    w->setGeometry(r);
    return w;
}
