// TForma's constructor (the class is declared in ui/windows/MainWindow.h): the main window and
// its controls.

#include "ui/windows/MainWindow.h"

#include "pictures/Fonts.h"
#include "ui/accessibility/RolaObrazu.h"
#include "ui/controls/FlatButton.h"
#include "ui/controls/ImageControl.h"
#include "ui/controls/Tag.h"
#include "ui/shaped/ShapedBackground.h"

#include <tuple>

namespace {

// Where the window shows the board: the picture lies centred in this rectangle,
// (BoardControl.width() - picture width) / 2 pixels in from its left, and likewise
// from its top. The largest board's picture, 304 pixels square, leaves 12 on each side.
constexpr QRect BoardControl{32, 40, 329, 329};

FlatButton* speedButton(QWidget* parent, const char* name, const QString& caption, QRect geometry,
                        int tag, bool enabled)
{
    FlatButton* button = makeFlatButton(parent, name, caption, geometry);
    button->setEnabled(enabled);
    setTag(button, tag);
    return button;
}

} // namespace

TForma::TForma(QWidget* parent)
    : QWidget(parent, Qt::Window)
{
    setWindowTitle("Dorvel");
    setFixedSize(564, 389);
    move(283, 120);
    setFont(msSansSerif(11));
    setFocusPolicy(Qt::NoFocus);
    FormCreate();

    std::tie(Image1, CoolForm1) = makeShapedBackground(this, ":/Forma.jpg", ":/Forma.rgn");

    Img = new ImageControl(this, ImageControl::Transparent::BottomLeftPixel);
    Img->setObjectName("Img");
    nadajRole(Img, TRolaObrazu::Plansza);
    Img->setGeometry(BoardControl);
    Img->setEnabled(false);
    Img->setAccessibleName("Plansza");
    connect(Img, &ImageControl::mousePressed, this,
            [this](Qt::MouseButton button, Qt::KeyboardModifiers shift, QPoint pos) {
                ImgMouseDown(button, shift, pos.x(), pos.y());
            });
    connect(Img, &ImageControl::mouseMoved, this,
            [this](Qt::KeyboardModifiers shift, QPoint pos) { ImgMouseMove(shift, pos.x(), pos.y()); });

    SpeedButton1 = speedButton(this, "SpeedButton1", QString(), {475, 7, 23, 22}, 0, true);
    SpeedButton1->setAccessibleName("Minimalizuj");
    connect(SpeedButton1, &FlatButton::clicked, this, &TForma::SpeedButton1Click);

    SpeedButton2 = speedButton(this, "SpeedButton2", QString(), {500, 7, 23, 22}, 0, true);
    SpeedButton2->setAccessibleName("Zamknij");
    connect(SpeedButton2, &FlatButton::clicked, this, &TForma::SpeedButton2Click);

    ImGr = new ImageControl(this, ImageControl::Transparent::White);
    ImGr->setObjectName("ImGr");
    nadajRole(ImGr, TRolaObrazu::Panel);
    ImGr->setGeometry(385, 70, 161, 152);
    ImGr->setEnabled(false);
    ImGr->setAccessibleName("Wyniki");

    SbOdmow = speedButton(this, "SbOdmow", "Zakończ grę", {416, 240, 105, 25}, 2, false);
    connect(SbOdmow, &FlatButton::clicked, this, &TForma::SbOdmowClick);

    // Between the two buttons of a running game, in the free background there.
    SbCofnij = speedButton(this, "SbCofnij", "Cofnij ruch", {416, 272, 105, 25}, 3, false);
    connect(SbCofnij, &FlatButton::clicked, this, &TForma::SbCofnijClick);

    SbPrzerwij = speedButton(this, "SbPrzerwij", "Przerwij grę", {416, 304, 105, 25}, 2, false);
    connect(SbPrzerwij, &FlatButton::clicked, this, &TForma::SbPrzerwijClick);

    SbNowa = speedButton(this, "SbNowa", "Rozpocznij nową", {416, 336, 105, 25}, 1, true);
    connect(SbNowa, &FlatButton::clicked, this, &TForma::SbNowaClick);

    ImURL = new ImageControl(this);
    ImURL->setObjectName("ImURL");
    nadajRole(ImURL, TRolaObrazu::Link);
    ImURL->setGeometry(88, 8, 137, 25);
    ImURL->setCursorShape(Qt::PointingHandCursor);
    ImURL->setToolTip(QStringLiteral(DORVEL_MAKER_URL));
    // The title it lies over; its address is its description (the tooltip).
    ImURL->setAccessibleName("Dorvel");
    connect(ImURL, &ImageControl::clicked, this, &TForma::ImURLClick);

    // A computer's answer held back until a person could follow the move before it.
    ZwlokaKomputera.setSingleShot(true);
    connect(&ZwlokaKomputera, &QTimer::timeout, this, &TForma::postawKropkeKomputera);
}

void TForma::FormCreate()
{
    // Every repaint is composed in Qt's backing store and reaches the screen in one
    // step, so a move never shows the board half drawn. Painting on screen would
    // bypass it; this says the window never does.
    setAttribute(Qt::WA_PaintOnScreen, false);
}
