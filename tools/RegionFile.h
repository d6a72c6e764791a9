#pragma once
// A window region as the game stores it: a 4-byte little-endian byte count N,
// then N bytes of a Windows RGNDATA (a 32-byte header and the rectangles).

#include "Outlines.h"

#include <QByteArray>

struct Rectangle {
    int left, top, right, bottom; // right and bottom excluded
};

// The outline as rectangles in banded order: each run of rows whose spans are the
// same becomes one band, with one rectangle per span, bands from the top.
std::vector<Rectangle> bandedRectangles(const Outline& outline);

QByteArray regionFile(const Outline& outline);
