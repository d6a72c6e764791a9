#include "ui/WindowIcon.h"

#include "ui/controls/Resources.h"

#include <QImage>
#include <QPixmap>

QIcon windowIcon()
{
    const QByteArray pixels = resourceBytes(":/MAINICON.rgba");
    if (pixels.size() != WindowIconSize * WindowIconSize * 4)
        return QIcon();
    const QImage icon(reinterpret_cast<const uchar*>(pixels.constData()), WindowIconSize,
                      WindowIconSize, WindowIconSize * 4, QImage::Format_RGBA8888);
    // fromImage copies the pixels out of `pixels`, which ends here.
    return QIcon(QPixmap::fromImage(icon));
}
