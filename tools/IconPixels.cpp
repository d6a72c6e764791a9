// Writes the window icon as plain pixels for the program, which reads them at start-up
// without Qt's image plugins (finding them and loading the icon one would hold back
// the first frame):
//     dorvel_icon_pixels MAINICON.ico OUT
// OUT holds the icon's pixels as red, green, blue and alpha bytes, row by row from the
// top; it fails unless the icon is as large as the program expects.

#include "ui/WindowIcon.h"

#include <QFile>
#include <QImage>
#include <QTextStream>

int main(int argc, char* argv[])
{
    QTextStream err(stderr);
    if (argc != 3) {
        err << "usage: dorvel_icon_pixels ICON OUT\n";
        return 2;
    }
    const QImage icon(QString::fromLocal8Bit(argv[1]));
    if (icon.isNull()) {
        err << "cannot read the icon " << argv[1] << "\n";
        return 1;
    }
    if (icon.size() != QSize(WindowIconSize, WindowIconSize)) {
        err << argv[1] << " is " << icon.width() << " x " << icon.height() << ", not "
            << WindowIconSize << " x " << WindowIconSize << "\n";
        return 1;
    }
    // The icon's transparency mask becomes the alpha byte.
    const QImage pixels = icon.convertToFormat(QImage::Format_RGBA8888);
    QFile out(QString::fromLocal8Bit(argv[2]));
    bool written = out.open(QIODevice::WriteOnly);
    for (int y = 0; written && y < pixels.height(); ++y)
        written = out.write(reinterpret_cast<const char*>(pixels.constScanLine(y)), pixels.width() * 4)
            == pixels.width() * 4;
    if (!written || !out.flush()) {
        err << "cannot write " << argv[2] << "\n";
        return 1;
    }
    return 0;
}
