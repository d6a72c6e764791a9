// Writes the icon of MAINICON.ico, never scaled, in the form that a part of the build
// needs:
//     dorvel_icon_pixels MAINICON.ico OUT SIZE
// OUT ending in .png: a PNG, for the desktop's icon theme. Otherwise plain pixels, red,
// green, blue and alpha bytes row by row from the top, which the program reads at
// start-up without Qt's image plugins (finding them and loading the icon one would
// hold back the first frame). It fails unless the icon is SIZE x SIZE, so a redrawn
// icon of another size cannot slip into either.

#include <QFile>
#include <QImage>
#include <QTextStream>

namespace {

bool writePixels(const QImage& icon, const QString& path)
{
    QFile out(path);
    bool written = out.open(QIODevice::WriteOnly);
    for (int y = 0; written && y < icon.height(); ++y)
        written = out.write(reinterpret_cast<const char*>(icon.constScanLine(y)), icon.width() * 4)
            == icon.width() * 4;
    return written && out.flush();
}

} // namespace

int main(int argc, char* argv[])
{
    QTextStream err(stderr);
    if (argc != 4) {
        err << "usage: dorvel_icon_pixels ICON OUT SIZE\n";
        return 2;
    }
    const QImage icon(QString::fromLocal8Bit(argv[1]));
    const QString out = QString::fromLocal8Bit(argv[2]);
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
    // The icon's transparency mask becomes the alpha.
    const bool written = out.endsWith(".png")
        ? icon.convertToFormat(QImage::Format_ARGB32).save(out, "PNG")
        : writePixels(icon.convertToFormat(QImage::Format_RGBA8888), out);
    if (!written) {
        err << "cannot write " << argv[2] << "\n";
        return 1;
    }
    return 0;
}
