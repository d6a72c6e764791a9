#pragma once
// What the board's accessible interfaces need of the window that shows the game: the
// game, to read, and a press on one of its points that takes the mouse's own path,
// with the same refusals. The window that holds the board implements it; the board's
// interfaces find it as the board's window.

#include <QPoint>

class TGra;

class TPlanszaGry {
public:
    virtual const TGra& StanGry() const = 0;
    // Whether a press on a free point is a move now: not while the computer is to move.
    virtual bool PrzyjmujeRuch() const = 0;
    // A press of the left button on the centre of `punkt`, judged as any press is.
    virtual void NacisnijPunkt(QPoint punkt) = 0;

protected:
    ~TPlanszaGry() = default;
};
