#include "computer/SzybkaPlansza.h"

#include <QtGlobal>

namespace {

// The eight points around a dot, clockwise from above, as steps of the index: the
// four neighbours are the even ones (above, right, below, left).
constexpr std::array<int, 8> Pierscien{-Wiersz, -Wiersz + 1, 1, Wiersz + 1, Wiersz, Wiersz - 1, -1, -Wiersz - 1};

// For each pattern of walls on the ring (bit k: ring point k is a wall), the runs of
// the ring's other points that hold one of the four neighbours, each as the set of
// neighbours it holds (bit j: neighbour j, above, right, below, left). Neighbours in
// one run lie in one region, whatever the rest of the board.
struct TBiegi {
    std::uint8_t Ile = 0;
    std::array<std::uint8_t, 4> Sasiedzi{};
};

constexpr std::array<TBiegi, 256> ZrobBiegi()
{
    std::array<TBiegi, 256> biegi{};
    for (int sciany = 0; sciany < 256; ++sciany) {
        std::array<int, 8> bieg{};
        bieg.fill(-1);
        int ile = 0;
        for (int k = 0; k < 8; ++k) {
            if ((sciany >> k) & 1 || bieg[k] >= 0)
                continue;
            // A new run: walk both ways round the ring while the points are open.
            bieg[k] = ile;
            for (int krok : {1, 7})
                for (int j = (k + krok) % 8; !((sciany >> j) & 1) && bieg[j] < 0; j = (j + krok) % 8)
                    bieg[j] = ile;
            ++ile;
        }
        TBiegi& wynik = biegi[sciany];
        std::array<std::uint8_t, 8> sasiedzi{};
        for (int j = 0; j < 4; ++j)
            if (bieg[2 * j] >= 0)
                sasiedzi[bieg[2 * j]] |= std::uint8_t(1 << j);
        for (int r = 0; r < ile; ++r)
            if (sasiedzi[r] != 0)
                wynik.Sasiedzi[wynik.Ile++] = sasiedzi[r];
    }
    return biegi;
}

constexpr std::array<TBiegi, 256> Biegi = ZrobBiegi();

} // namespace

TSzybkaPlansza::TSzybkaPlansza(int w, int h, int n)
{
    Pusta(w, h, n);
}

TSzybkaPlansza::TSzybkaPlansza(const TGra& gra)
{
    const int w = int(gra.Plansza.size());
    const int h = int(gra.Plansza[0].size());
    Pusta(w, h, int(gra.Gracze.size()));
    WolnePunkty = {};
    LiczbaWolnych = 0;
    for (int x = 0; x < w; ++x) {
        for (int y = 0; y < h; ++y) {
            const int i = Indeks(x, y);
            const std::uint8_t kropka = gra.Plansza[x][y];
            const std::uint8_t obszar = gra.Obszar[x][y];
            if (kropka != 0) {
                KropkiGracza[kropka - 1].Ustaw(i);
                Wszystkie.Ustaw(i);
                if (obszar == 0)
                    Zywe[i + Margines] = kropka;
            }
            if (obszar != 0) {
                ObszarGracza[obszar - 1].Ustaw(i);
                Zamkniete.Ustaw(i);
            }
            if (kropka == 0 && obszar == 0)
                DodajWolny(i);
        }
    }
    for (int k = 0; k < N; ++k)
        Wyniki[k] = gra.Gracze[k].Punkty;
    Ruszajacy = gra.Aktualny;
    Rundy = gra.LiczbaRund;
    for (int gracz = 1; gracz <= N; ++gracz)
        Kieszen[gracz - 1] = Odciete(gracz);
}

void TSzybkaPlansza::Pusta(int w, int h, int n)
{
    W = std::uint8_t(w);
    H = std::uint8_t(h);
    N = std::uint8_t(n);
    for (int x = 0; x < w; ++x) {
        for (int y = 0; y < h; ++y) {
            Plansza.Ustaw(Indeks(x, y));
            if (x == 0 || y == 0 || x == w - 1 || y == h - 1)
                Brzeg.Ustaw(Indeks(x, y));
        }
    }
    Plansza.KazdyPunkt([this](int i) { DodajWolny(i); });
}

void TSzybkaPlansza::DodajWolny(int i)
{
    WolnePunkty.Ustaw(i);
    MiejsceWolnego[i] = std::uint8_t(LiczbaWolnych);
    ListaWolnych[LiczbaWolnych++] = std::uint8_t(i);
}

void TSzybkaPlansza::UsunWolny(int i)
{
    WolnePunkty.Zdejmij(i);
    const int miejsce = MiejsceWolnego[i];
    const int ostatni = ListaWolnych[--LiczbaWolnych];
    ListaWolnych[miejsce] = std::uint8_t(ostatni);
    MiejsceWolnego[ostatni] = std::uint8_t(miejsce);
}

void TSzybkaPlansza::Zagraj(int i)
{
    Q_ASSERT(WolnePunkty.Test(i));
    const int gracz = Ruszajacy;
    KropkiGracza[gracz - 1].Ustaw(i);
    Wszystkie.Ustaw(i);
    UsunWolny(i);
    const int m = i + Margines;
    Zywe[m] = std::uint8_t(gracz);

    int sciany = 0;
    for (int k = 0; k < 8; ++k)
        sciany |= int(Zywe[m + Pierscien[k]] == gracz) << k;
    const TBiegi& biegi = Biegi[sciany];
    const bool wKieszeni = Kieszen[gracz - 1].Test(i);
    if (biegi.Ile >= 2 || (wKieszeni && biegi.Ile >= 1)) {
        const int x = i % Wiersz, y = i / Wiersz;
        // The neighbours off the board: a run that holds one reaches the edge.
        const int poza = int(y == 0) | int(x == W - 1) << 1 | int(y == H - 1) << 2 | int(x == 0) << 3;
        const TBity przechodnie = Plansza - (KropkiGracza[gracz - 1] - Zamkniete);
        TBity oddychajace;
        for (int r = 0; r < biegi.Ile; ++r) {
            const int sasiedzi = biegi.Sasiedzi[r];
            if (sasiedzi & poza)
                continue;
            // TGra starts its searches from the neighbours that are not the mover's
            // dots; its own captured dots are passable, but no search starts there.
            int start = -1, dowolny = -1;
            for (int j = 0; j < 4; ++j) {
                if (!((sasiedzi >> j) & 1))
                    continue;
                const int s = i + Pierscien[2 * j];
                dowolny = s;
                if (!KropkiGracza[gracz - 1].Test(s)) {
                    start = s;
                    break;
                }
            }
            const int od = start >= 0 ? start : dowolny;
            if (oddychajace.Test(od))
                continue;
            TBity poczatek;
            poczatek.Ustaw(od);
            TBity region;
            if (!Zamkniety(poczatek, przechodnie, region)) {
                oddychajace |= region;
            } else if (start >= 0) {
                Zdobadz(region, gracz);
            } else {
                Kieszen[gracz - 1] |= region & WolnePunkty;
            }
        }
    }

    if (Ruszajacy == N) {
        ++Rundy;
        Ruszajacy = 1;
    } else {
        ++Ruszajacy;
    }
}

bool TSzybkaPlansza::Zamkniety(const TBity& start, const TBity& przechodnie, TBity& region) const
{
    region = start;
    for (;;) {
        if (region.Wspolne(Brzeg))
            return false;
        const TBity dalej = region.ZSasiadami() & przechodnie;
        if (dalej == region)
            return true;
        region = dalej;
    }
}

void TSzybkaPlansza::Zdobadz(const TBity& region, int gracz)
{
    // The mover's live dots are walls and never in a region; captured dots stay whose
    // they are.
    const TBity jency = (region & Wszystkie) - Zamkniete;
    const TBity puste = region - Wszystkie;
    Wyniki[gracz - 1] += 10 * jency.Ile();
    for (TBity& obszar : ObszarGracza)
        obszar -= puste;
    ObszarGracza[gracz - 1] |= puste | jency;
    Zamkniete |= puste | jency;
    (puste & WolnePunkty).KazdyPunkt([this](int i) { UsunWolny(i); });
    jency.KazdyPunkt([this](int i) { Zywe[i + Margines] = 0; });
}

TBity TSzybkaPlansza::Odciete(int gracz) const
{
    const TBity przechodnie = Plansza - (KropkiGracza[gracz - 1] - Zamkniete);
    TBity zewnatrz = Brzeg & przechodnie;
    for (;;) {
        const TBity dalej = zewnatrz.ZSasiadami() & przechodnie;
        if (dalej == zewnatrz)
            return WolnePunkty - zewnatrz;
        zewnatrz = dalej;
    }
}

std::uint8_t TSzybkaPlansza::PlanszaZ(int x, int y) const
{
    for (int k = 0; k < N; ++k)
        if (KropkiGracza[k].Test(Indeks(x, y)))
            return std::uint8_t(k + 1);
    return 0;
}

std::uint8_t TSzybkaPlansza::ObszarZ(int x, int y) const
{
    for (int k = 0; k < N; ++k)
        if (ObszarGracza[k].Test(Indeks(x, y)))
            return std::uint8_t(k + 1);
    return 0;
}
