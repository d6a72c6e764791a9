/*
 * Puts the score panel, the result screen and one board point into words. Players are named
 * through imie, which turns a 1-based player number into the isolated name; a number outside the
 * player list makes at() throw.
 */
#include "pictures/Opisy.h"

#include "pictures/ResultScreen.h"

#include <QStringList>

namespace {

// A name joined into a longer text keeps its writing direction to itself, as in the
// result's headline.
QString imie(const std::vector<TGracz>& gracze, int gracz)
{
    return isolated(gracze.at(gracz - 1).Imie);
}

} // namespace

QString opisPanelu(const std::vector<TGracz>& gracze, int aktualny, bool graTrwa)
{
    if (!graTrwa)
        return {};
    // Every score is a multiple of 10, and each takes the plural form "punktów".
    QStringList czesci;
    // Players are counted from 1 here, so imie gets k while the score is read at k - 1.
    for (int k = 1; k <= int(gracze.size()); ++k)
        czesci << imie(gracze, k) + QString::asprintf(": %d punktów", gracze[k - 1].Punkty);
    czesci << "ruch: " + imie(gracze, aktualny);
    return czesci.join(", ");
}

QString opisWyniku(const TWynik& wynik, const std::vector<TGracz>& gracze)
{
    QStringList linie{Werdykt(wynik)};
    if (const QString przewaga = Przewaga(wynik); !przewaga.isEmpty())
        linie << przewaga;
    for (std::size_t g = 0; g < wynik.Ranking.size(); ++g) {
        QStringList imiona;
        for (std::uint8_t i : wynik.Ranking[g])
            imiona << imie(gracze, i + 1);
        linie << QString::number(g + 1) + ". " + imiona.join(", ");
    }
    linie << CzasGry(wynik) << IloscRund(wynik);
    return linie.join('\n');
}

QString opisPunktu(QPoint p, std::uint8_t kropka, std::uint8_t obszar,
                   const std::vector<TGracz>& gracze)
{
    // The point (2, 0) gives "kolumna 3, wiersz 1: ".
    QString opis = QString::asprintf("kolumna %d, wiersz %d: ", p.x() + 1, p.y() + 1);
    if (kropka == 0 && obszar == 0)
        return opis + "wolne";
    if (kropka != 0)
        opis += (obszar != 0 ? "zbita kropka, " : "kropka, ") + imie(gracze, kropka);
    // The comma goes in only when both a dot and an area were written.
    if (kropka != 0 && obszar != 0)
        opis += ", ";
    if (obszar != 0)
        opis += "obszar, " + imie(gracze, obszar);
    return opis;
}
