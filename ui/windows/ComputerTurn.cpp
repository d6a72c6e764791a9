// TForma's computer players (the class is declared in ui/windows/MainWindow.h): when the
// turn passes to a computer, it thinks on a worker thread (computer/Mysliciel.h); its
// answer comes back to this thread as an event and is played as a press on its point.

#include "ui/windows/MainWindow.h"

#include "computer/Mysliciel.h"
#include "ui/controls/ImageControl.h"

#include <QCursor>
#include <QRandomGenerator>

namespace {

bool wolnyPunkt(const TGra& gra)
{
    for (std::size_t x = 0; x < gra.Plansza.size(); ++x)
        for (std::size_t y = 0; y < gra.Plansza[x].size(); ++y)
            if (gra.Plansza[x][y] == 0 && gra.Obszar[x][y] == 0)
                return true;
    return false;
}

} // namespace

bool TForma::CzyKomputer(int gracz) const
{
    return gracz >= 1 && std::size_t(gracz) <= Rodzaje.size()
        && poziomRodzaju(Rodzaje[gracz - 1]).has_value();
}

void TForma::ZmienionaGra()
{
    ++Pokolenie;
    ZwlokaKomputera.stop();
    if (Mysliciel)
        Mysliciel->Przerwij();
    odOstatniegoRuchu_.start();
}

void TForma::TuraKomputera()
{
    // A full board waits for "Zakończ grę": there is no move to ask for.
    if (!Gra.GraTrwa || !CzyKomputer(Gra.Aktualny) || !wolnyPunkt(Gra))
        return;
    if (!Mysliciel) {
        Mysliciel = new TMysliciel(this);
        // A search is the same for the same seed; a player meets a new game each run.
        Mysliciel->UstawZiarno(QRandomGenerator::global()->generate64());
        connect(Mysliciel, &TMysliciel::Ruch, this, &TForma::RuchKomputera);
    }
    Mysliciel->Mysl(Gra, *poziomRodzaju(Rodzaje[Gra.Aktualny - 1]), Pokolenie);
}

void TForma::RuchKomputera(QPoint punkt, std::uint64_t pokolenie)
{
    // An answer for a game that has changed since, or has ended, is for no one.
    if (pokolenie != Pokolenie)
        return;
    ruchKomputera_ = punkt;
    const qint64 zostalo = OpoznienieKomputera - odOstatniegoRuchu_.elapsed();
    if (zostalo > 0)
        ZwlokaKomputera.start(int(zostalo));
    else
        postawKropkeKomputera();
}

void TForma::postawKropkeKomputera()
{
    // Every change of the game stops the timer, so the answer is still the game's.
    ZagrajPunkt(ruchKomputera_, Img->mapFromGlobal(QCursor::pos()));
}
