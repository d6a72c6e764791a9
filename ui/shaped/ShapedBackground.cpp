/*
 * Puts a built-in picture under the whole client area of a shaped window, then lays the
 * shaped-window component over it, which cuts the window to the stored outline.
 */
#include "ui/shaped/ShapedBackground.h"

#include "pictures/JpegDecoder.h"
#include "ui/controls/ImageControl.h"
#include "ui/controls/Resources.h"
#include "ui/shaped/CoolForm.h"

std::pair<ImageControl*, TCoolForm*> makeShapedBackground(QWidget* okno, const QString& obraz,
                                                          const QString& obrys)
{
    auto* image = new ImageControl(okno);
    image->setObjectName("Image1");
    image->setGeometry(0, 0, okno->width(), okno->height());
    image->setPicture(decodeJpeg(resourceBytes(obraz)));

    // Made after the picture so that Qt stacks it above: there it takes presses on the bare
    // background and, on Wayland, clears what the picture painted outside the outline.
    auto* coolForm = new TCoolForm(okno);
    coolForm->LoadMask2(resourceBytes(obrys));
    return {image, coolForm};
}
