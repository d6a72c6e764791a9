#include "Outlines.h"

#include <array>

namespace {

// How far a row's span starts inside the body's left edge, x = 1; the right end
// stays as far inside x = 564. The body's own rows 34..368 run over 1..565 instead,
// one column past the window, which cuts it off there anyway.
constexpr std::array<int, 20> mainTopInset = {22, 18, 15, 13, 11, 10, 9, 8, 7, 6,
                                              5,  5,  4,  3,  3,  2,  2, 1, 1, 1}; // rows 14..33
constexpr std::array<int, 20> mainBottomInset = {1, 1, 1, 2, 2,  3,  3,  4,  4,  5,
                                                 6, 7, 7, 8, 9, 10, 12, 14, 16, 20}; // rows 369..388

// The title tab flares out from 42..277 at its top to 38..280 from row 9 on.
constexpr std::array<Span, 9> titleTabTop = {{{42, 277},
                                             {41, 278},
                                             {40, 278},
                                             {40, 279},
                                             {39, 279},
                                             {39, 279},
                                             {39, 279},
                                             {39, 279},
                                             {38, 279}}};
constexpr Span titleTab = {38, 280};
// The button tab's top row and the row below it; from row 2 on it is 455..538.
constexpr std::array<Span, 2> buttonTabTop = {{{456, 537}, {455, 537}}};
constexpr Span buttonTab = {455, 538};

constexpr int mainHeight = 389, bodyTop = 14;

} // namespace

Outline mainWindowOutline()
{
    Outline rows(mainHeight);
    for (int y = 0; y < bodyTop; ++y)
        rows[y] = {y < int(titleTabTop.size()) ? titleTabTop[y] : titleTab,
                   y < int(buttonTabTop.size()) ? buttonTabTop[y] : buttonTab};
    for (int y = bodyTop; y < mainHeight; ++y) {
        const int top = y - bodyTop, bottom = mainHeight - 1 - y;
        const int inset = top < int(mainTopInset.size()) ? mainTopInset[top]
            : bottom < int(mainBottomInset.size()) ? mainBottomInset[mainBottomInset.size() - 1 - bottom]
                                                   : -1;
        rows[y] = {inset >= 0 ? Span{1 + inset, 564 - inset} : Span{1, 565}};
    }
    return rows;
}

namespace {

constexpr int dialogHeight = 213;
constexpr int leftPanelTop = 6, rightPanelBottom = 207;

// The left panel's end moves one column right at each of these rows: 33 steps
// spread evenly, six or seven rows apart, from x = 259 to x = 292.
int leftPanelEnd(int y)
{
    int end = 259;
    for (int k = 0; k <= 32; ++k)
        if (y >= 12 + (k * 199 + 16) / 32)
            ++end;
    return end;
}

// The right panel's start follows four rows after each step of the left panel's
// end (after one first step at row 4), so the gap between them is five columns
// wide, narrowing to four for those four rows.
int rightPanelStart(int y)
{
    int start = y >= 4 ? 264 : 263;
    for (int k = 0; k < 31; ++k)
        if (y >= 12 + (k * 199 + 16) / 32 + 4)
            ++start;
    return start;
}

// The left panel's left edge at its rounded top (rows 6..22) and bottom
// (rows 196..212); x = 1 between.
constexpr std::array<int, 17> leftPanelTopLeft = {17, 12, 10, 8, 7, 6, 5, 4, 4, 3, 3, 2, 2, 2, 1, 1, 1};
constexpr std::array<int, 17> leftPanelBottomLeft = {2, 2, 2, 2, 3, 3, 3, 4, 4, 5, 6, 7, 8, 9, 11, 13, 18};

// The right panel's end (exclusive) at its rounded top (rows 0..16) and bottom
// (rows 190..207); x = 351, one past the window, between. Its last row keeps only
// the one column where the slanted edge meets the bottom.
constexpr std::array<int, 17> rightPanelTopRight = {333, 338, 341, 343, 344, 345, 346, 347, 347,
                                                    348, 348, 349, 349, 349, 350, 350, 350};
constexpr std::array<int, 18> rightPanelBottomRight = {349, 349, 349, 349, 348, 348, 348, 347, 346,
                                                       346, 346, 345, 344, 343, 341, 339, 334, 296};

int leftPanelStart(int y)
{
    const int fromTop = y - leftPanelTop, fromBottom = dialogHeight - 1 - y;
    if (fromTop < int(leftPanelTopLeft.size()))
        return leftPanelTopLeft[fromTop];
    if (fromBottom < int(leftPanelBottomLeft.size()))
        return leftPanelBottomLeft[leftPanelBottomLeft.size() - 1 - fromBottom];
    return 1;
}

int rightPanelEnd(int y)
{
    const int fromBottom = rightPanelBottom - y;
    if (y < int(rightPanelTopRight.size()))
        return rightPanelTopRight[y];
    if (fromBottom < int(rightPanelBottomRight.size()))
        return rightPanelBottomRight[rightPanelBottomRight.size() - 1 - fromBottom];
    return 351;
}

} // namespace

Outline dialogOutline()
{
    Outline rows(dialogHeight);
    for (int y = 0; y < dialogHeight; ++y) {
        if (y >= leftPanelTop)
            rows[y].push_back({leftPanelStart(y), leftPanelEnd(y)});
        if (y <= rightPanelBottom)
            rows[y].push_back({rightPanelStart(y), rightPanelEnd(y)});
    }
    return rows;
}

bool contains(const Outline& outline, int x, int y)
{
    if (y < 0 || y >= int(outline.size()))
        return false;
    for (const Span& span : outline[y])
        if (span.left <= x && x < span.right)
            return true;
    return false;
}
