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
    if (!out.open(QIODevice::WriteOnly))
        return err << "cannot write " << argv[2] << "\n", 1;
    for (int y = 0; y < pixels.height(); ++y)
        out.write(reinterpret_cast<const char*>(pixels.constScanLine(y)), pixels.width() * 4);
    return out.flush() ? 0 : 1;
}
