// Draws all of the game's art and writes it into the folder given as the one
// argument: the backgrounds, the window regions, the icons and the WINNER picture.

#include "Backgrounds.h"
#include "BmpFile.h"
#include "Icon.h"
#include "IconFile.h"
#include "JpegWriter.h"
#include "Outlines.h"
#include "Palette.h"
#include "RegionFile.h"
#include "Winner.h"

#include <QBuffer>
#include <QDir>
#include <QGuiApplication>
#include <QSaveFile>
#include <QTextStream>

#include <stdexcept>

namespace {

void write(const QDir& folder, const QString& name, const QByteArray& bytes)
{
    QSaveFile file(folder.filePath(name));
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw std::runtime_error("cannot write " + file.fileName().toStdString());
}

QByteArray png(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG"))
        throw std::runtime_error("cannot encode a PNG");
    return bytes;
}

} // namespace

int main(int argc, char** argv)
{
    QTextStream err(stderr);
    if (argc != 2) {
        err << "usage: dorvel_art <output folder>\n";
        return 2;
    }
    // Fonts need a GUI application, but the program shows nothing and must run
    // without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    try {
        if (!folder.mkpath("."))
            throw std::runtime_error("cannot create " + folder.path().toStdString());
        write(folder, "Forma.jpg", encodeJpeg(paintMainBackground(), 92));
        write(folder, "FNowa.jpg", encodeJpeg(paintDialogBackground(), 92));
        write(folder, "Forma.rgn", regionFile(mainWindowOutline()));
        write(folder, "FNowa.rgn", regionFile(dialogOutline()));
        write(folder, "MAINICON.ico", icoFile(paintSmallIcon()));
        if (!folder.mkpath("icons"))
            throw std::runtime_error("cannot create the icons folder");
        for (int size : {48, 64, 128, 256})
            write(folder, QString("icons/%1.png").arg(size), png(paintIcon(size)));
        // 71 colours with white among them: the result screen's white field and
        // the picture's background must meet without a seam.
        write(folder, "WINNER.bmp", bmpFile(quantise(paintWinner(), 71, qRgb(255, 255, 255))));
    } catch (const std::exception& e) {
        err << "dorvel_art: " << e.what() << '\n';
        return 1;
    }
    return 0;
}
