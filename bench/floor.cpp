// The floor for start-up: the least a Qt 6 program does to show what our main window
// shows first, one frameless 564 x 389 window with a JPEG background, decoded by
// libjpeg from the built-in file like ours. bench/run.sh measures both alike.

#include "pictures/JpegDecoder.h"

#include <QApplication>
#include <QFile>
#include <QPainter>
#include <QWidget>

namespace {

class Background : public QWidget {
public:
    explicit Background(QImage picture) : picture_(std::move(picture))
    {
        setWindowFlag(Qt::FramelessWindowHint);
        setFixedSize(564, 389);
    }

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).drawImage(0, 0, picture_); }

private:
    QImage picture_;
};

} // namespace

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QFile file(":/Forma.jpg");
    if (!file.open(QIODevice::ReadOnly))
        return 1;
    Background window(decodeJpeg(file.readAll()));
    window.show();
    return application.exec();
}
