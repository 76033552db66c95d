// A dialog's paint into an image of the given size in logical pixels, at a device pixel ratio,
// on the window's background, as the Qt host paints it.
#pragma once

#include <QImage>
#include <QPainter>

#include "platform/Dialog.h"
#include "platform/qt/QtDc.h"

inline QImage PaintOf(CDialog& dlg, int w, int h, qreal ratio = 1) {
    QImage image(static_cast<int>(w * ratio), static_cast<int>(h * ratio), QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(QColor(239, 239, 239));
    QPainter painter(&image);
    {
        CQtDC dc(painter);
        dlg.OnPaint(dc);
    }
    painter.end();
    return image;
}
