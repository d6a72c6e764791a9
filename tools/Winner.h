#pragma once
// The WINNER picture of the result screen: a smiling cartoon figure with glasses,
// cheering with both arms up, wearing a rosette with the number 1.

#include <QImage>

// 150 x 150 in full colour with antialiasing, on pure white that reaches every
// edge of the picture.
QImage paintWinner();
