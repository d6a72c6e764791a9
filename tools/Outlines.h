#pragma once
// The outlines of the game's two windows, row by row. The window regions are
// built from them, and the backgrounds paint their tabs and stripe to fit them.

#include <vector>

// Columns left..right - 1 of one row.
struct Span {
    int left, right;
    bool operator==(const Span&) const = default;
};

// One entry per row from the top; each row's spans run from left to right.
using Outline = std::vector<std::vector<Span>>;

// The main window: a body with rounded corners from row 14 down, and above it a
// title tab on the left and a tab for the two window buttons on the right.
Outline mainWindowOutline();

// The new-game dialog: a left panel and a right panel with a slanted gap between.
Outline dialogOutline();

bool contains(const Outline& outline, int x, int y);
