#pragma once
// The program's icon: a small board on which a ring of blue dots has captured a
// red one, with a free red dot beside it.

#include <QImage>

#include <array>

// The sixteen colours of a 4-bit icon, in their standard order.
inline constexpr std::array<QRgb, 16> standardColours = {
    0xff000000, 0xff800000, 0xff008000, 0xff808000, 0xff000080, 0xff800080, 0xff008080, 0xffc0c0c0,
    0xff808080, 0xffff0000, 0xff00ff00, 0xffffff00, 0xff0000ff, 0xffff00ff, 0xff00ffff, 0xffffffff,
};

// 32 x 32, drawn pixel by pixel in the sixteen standard colours only; every
// pixel is either fully transparent or fully opaque.
QImage paintSmallIcon();

// `size` x `size` with antialiasing and full colour, for icon themes; straight
// (not premultiplied) alpha, the same on every machine.
QImage paintIcon(int size);
