// The floor for start-up: the least a Qt 6 program does to show what our main window
// shows first, one frameless 564 x 389 window at the game's place with a JPEG
// background, decoded by libjpeg from the built-in file like ours.
//   bench_floor            the picture alone
//   bench_floor caption    the picture and one caption in the game's face: any window
//                          of ours draws text, so this is the floor the game is held to
// bench/run.sh measures them and the game alike.

#include "pictures/Fonts.h"
#include "pictures/JpegDecoder.h"

#include <QApplication>
#include <QFile>
#include <QPainter>
#include <QWidget>

#include <cstring>

namespace {

class Background : public QWidget {
public:
    Background(QImage picture, bool caption) : picture_(std::move(picture)), caption_(caption)
    {
        setWindowFlag(Qt::FramelessWindowHint);
        setFixedSize(564, 389);
        move(283, 120);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.drawImage(0, 0, picture_);
        if (!caption_)
            return;
        // Where the game writes "Rozpocznij nową", as its button does.
        painter.setFont(bookAntiqua(11));
        painter.drawText(QRect(416, 336, 105, 25), Qt::AlignCenter, "Rozpocznij nową");
    }

private:
    QImage picture_;
    bool caption_;
};

} // namespace

int main(int argc, char* argv[])
{
    const bool caption = argc > 1 && std::strcmp(argv[1], "caption") == 0;
    QApplication application(argc, argv);
    QFile file(":/Forma.jpg");
    if (!file.open(QIODevice::ReadOnly))
        return 1;
    Background window(decodeJpeg(file.readAll()), caption);
    window.show();
    return application.exec();
}
