// Writes the program's icon as a PNG for the desktop's icon theme:
//     dorvel_icon_png MAINICON.ico out.png SIZE
// The icon's own pixels, never scaled: it fails unless the icon is SIZE x SIZE, so a
// redrawn icon of another size cannot slip into the wrong theme folder.

#include <QImage>
#include <QTextStream>

int main(int argc, char* argv[])
{
    QTextStream err(stderr);
    if (argc != 4) {
        err << "usage: dorvel_icon_png ICON PNG SIZE\n";
        return 2;
    }
    const QImage icon(QString::fromLocal8Bit(argv[1]));
    const int size = QString::fromLocal8Bit(argv[3]).toInt();
    if (icon.isNull()) {
        err << "cannot read the icon " << argv[1] << "\n";
        return 1;
    }
    if (icon.size() != QSize(size, size)) {
        err << argv[1] << " is " << icon.width() << " x " << icon.height() << ", not " << size
            << " x " << size << "\n";
        return 1;
    }
    // 32-bit with alpha: the icon's transparency mask becomes the PNG's alpha channel.
    if (!icon.convertToFormat(QImage::Format_ARGB32).save(QString::fromLocal8Bit(argv[2]), "PNG")) {
        err << "cannot write " << argv[2] << "\n";
        return 1;
    }
    return 0;
}
