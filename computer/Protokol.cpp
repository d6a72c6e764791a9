/*
 * Reads the engine's text commands a line at a time and answers each. Odpowiedz drops the line
 * end, splits the line on blanks, skips empty lines and comments, and refuses everything once quit
 * has been accepted. Wykonaj checks all of a command's arguments before it changes anything, which
 * is why a refused line leaves the state as it was. The game, the brain and the random source live
 * here: NowaGra restarts the game at the current size and player count, and NowyKomputer rebuilds
 * the brain and the random source together from the level, seed, time and playout cap.
 */
#include "computer/Protokol.h"

#include "computer/SzybkaPlansza.h"
#include "computer/Zachlanny.h"

#include <charconv>
#include <limits>
#include <optional>

namespace {

const QStringList Imiona{"Gracz 1", "Gracz 2", "Gracz 3", "Gracz 4"};

// Runs of spaces and tabs separate words and no word is ever empty, so "a  b" gives two words and
// a line of blanks gives none.
std::vector<std::string_view> Slowa(std::string_view linia)
{
    std::vector<std::string_view> slowa;
    std::size_t i = 0;
    while (i < linia.size()) {
        while (i < linia.size() && (linia[i] == ' ' || linia[i] == '\t'))
            ++i;
        std::size_t j = i;
        while (j < linia.size() && linia[j] != ' ' && linia[j] != '\t')
            ++j;
        if (j > i)
            slowa.push_back(linia.substr(i, j - i));
        i = j;
    }
    return slowa;
}

// A whole number of decimal digits from `od` to `do_`; nothing else, no sign.
template <typename T>
std::optional<T> Liczba(std::string_view slowo, T od, T do_)
{
    // A word over 20 characters is refused even if it is all leading zeros, since 20 digits
    // already hold the largest uint64; the first-digit check keeps out a minus sign, which
    // from_chars would accept for a signed T.
    if (slowo.empty() || slowo.size() > 20 || slowo[0] < '0' || slowo[0] > '9')
        return std::nullopt;
    T wartosc{};
    const auto [koniec, blad] = std::from_chars(slowo.data(), slowo.data() + slowo.size(), wartosc);
    // The whole word must be read: "12x" stops at the x and is refused, and a value too big for T
    // is refused as out of range.
    if (blad != std::errc() || koniec != slowo.data() + slowo.size() || wartosc < od || wartosc > do_)
        return std::nullopt;
    return wartosc;
}

std::string Tak(const std::string& wynik = {})
{
    // Tak() gives "=\n\n"; Tak("3 4") gives "= 3 4\n\n".
    return wynik.empty() ? "=\n\n" : "= " + wynik + "\n\n";
}

std::string Nie(const std::string& powod)
{
    return "? " + powod + "\n\n";
}

} // namespace

// Ziarno is declared before Komputer and Los, so both start from its default of 1, and the brain
// starts at Trudny to match Poziom's default.
TProtokol::TProtokol()
    : Komputer(TPoziom::Trudny, Ziarno)
    , Los(Ziarno)
{
    NowaGra();
}

void TProtokol::NowaGra()
{
    Gra.NowaGra(Imiona, Gracze, Szerokosc, Wysokosc, 0);
}

void TProtokol::NowyKomputer()
{
    // Losowy and Zachlanny have no TPoziom; they get a Latwy brain, which genmove never uses
    // because those two pick their moves themselves.
    const TPoziom poziom = Poziom <= TGracz::Trudny ? TPoziom(Poziom) : TPoziom::Latwy;
    // Los is reset with the brain, so the same seed and level repeat the same choices.
    Komputer = TKomputer(poziom, Ziarno);
    Komputer.UstawCzasNaRuch(Czas);
    Komputer.UstawLimitRozgrywek(LimitRozgrywek);
    Los = TLosowy(Ziarno);
}

void TProtokol::UstawLimitRozgrywek(std::uint32_t limit)
{
    // Stored as well, so that NowyKomputer applies it again to each new brain.
    LimitRozgrywek = limit;
    Komputer.UstawLimitRozgrywek(limit);
}

TProtokol::TStan TProtokol::Stan() const
{
    std::vector<std::int32_t> punkty;
    for (const ::TGracz& gracz : Gra.Gracze)
        punkty.push_back(gracz.Punkty);
    return {Szerokosc, Wysokosc, Gracze, Gra.Plansza, Gra.Obszar, punkty, Gra.Aktualny,
            Gra.LiczbaRund, Poziom, Czas.count(), Ziarno, Zakonczony};
}

std::string TProtokol::Odpowiedz(std::string_view linia)
{
    // Lines ending in CR LF arrive with the CR still on them.
    if (!linia.empty() && linia.back() == '\r')
        linia.remove_suffix(1);
    const std::vector<std::string_view> slowa = Slowa(linia);
    // Words are never empty, so the first word's first character exists.
    if (slowa.empty() || slowa[0][0] == '#')
        return {};
    // Even after quit, empty lines and comments stay silent, as the check above comes first.
    if (Zakonczony)
        return Nie("the engine has quit");
    return Wykonaj(slowa);
}

std::string TProtokol::Wykonaj(const std::vector<std::string_view>& slowa)
{
    const std::string_view polecenie = slowa[0];
    const std::size_t argumenty = slowa.size() - 1;
    auto ile = [&](std::size_t n) { return argumenty == n; };

    if (polecenie == "name")
        return ile(0) ? Tak("Dorvel") : Nie("name takes nothing");
    if (polecenie == "quit") {
        if (!ile(0))
            return Nie("quit takes nothing");
        Zakonczony = true;
        return Tak();
    }
    if (polecenie == "clear_board") {
        if (!ile(0))
            return Nie("clear_board takes nothing");
        NowaGra();
        return Tak();
    }
    if (polecenie == "boardsize") {
        // Both sizes are parsed before either is stored, so a bad height leaves the width
        // unchanged.
        const auto w = ile(2) ? Liczba(slowa[1], 3, 15) : std::nullopt;
        const auto h = ile(2) ? Liczba(slowa[2], 3, 15) : std::nullopt;
        if (!w || !h)
            return Nie("boardsize takes two sizes from 3 to 15");
        Szerokosc = *w;
        Wysokosc = *h;
        NowaGra();
        return Tak();
    }
    if (polecenie == "players") {
        const auto n = ile(1) ? Liczba(slowa[1], 2, 4) : std::nullopt;
        if (!n)
            return Nie("players takes a number from 2 to 4");
        Gracze = *n;
        NowaGra();
        return Tak();
    }
    if (polecenie == "time_per_move") {
        const auto ms = ile(1) ? Liczba<std::int64_t>(slowa[1], 0, 3'600'000) : std::nullopt;
        if (!ms)
            return Nie("time_per_move takes milliseconds from 0 to 3600000");
        Czas = std::chrono::milliseconds(*ms);
        Komputer.UstawCzasNaRuch(Czas);
        return Tak();
    }
    if (polecenie == "level") {
        std::optional<TGracz> poziom;
        if (ile(1)) {
            if (slowa[1] == "1")
                poziom = TGracz::Latwy;
            else if (slowa[1] == "2")
                poziom = TGracz::Sredni;
            else if (slowa[1] == "3")
                poziom = TGracz::Trudny;
            else if (slowa[1] == "random")
                poziom = TGracz::Losowy;
            else if (slowa[1] == "greedy")
                poziom = TGracz::Zachlanny;
        }
        if (!poziom)
            return Nie("level takes 1, 2, 3, random or greedy");
        Poziom = *poziom;
        NowyKomputer();
        return Tak();
    }
    if (polecenie == "seed") {
        const auto ziarno = ile(1) ? Liczba<std::uint64_t>(slowa[1], 0, std::numeric_limits<std::uint64_t>::max())
                                   : std::nullopt;
        if (!ziarno)
            return Nie("seed takes a number from 0 to 18446744073709551615");
        Ziarno = *ziarno;
        NowyKomputer();
        return Tak();
    }
    if (polecenie == "score") {
        if (!ile(0))
            return Nie("score takes nothing");
        std::string wynik;
        for (const ::TGracz& gracz : Gra.Gracze)
            wynik += (wynik.empty() ? "" : " ") + std::to_string(gracz.Punkty);
        return Tak(wynik);
    }
    if (polecenie == "play" || polecenie == "genmove") {
        const bool graj = polecenie == "play";
        // Too few or too many words for the command give nullopt and the same refusal as a bad
        // player number.
        const auto gracz = ile(graj ? 3 : 1) ? Liczba(slowa[1], 1, Gracze) : std::nullopt;
        if (!gracz)
            return Nie(graj ? "play takes a player and a point" : "genmove takes a player");
        // The turn never skips a player, so only the player to move is accepted, even in genmove.
        if (*gracz != Gra.Aktualny)
            return Nie("player " + std::to_string(Gra.Aktualny) + " is to move");
        if (graj) {
            const auto x = Liczba(slowa[2], 0, Szerokosc - 1);
            const auto y = Liczba(slowa[3], 0, Wysokosc - 1);
            if (!x || !y)
                return Nie("the point is off the board");
            // A point counts as free only when it holds no dot and lies in no area.
            if (Gra.Plansza[*x][*y] != 0 || Gra.Obszar[*x][*y] != 0)
                return Nie("the point is not free");
            TZmiana zmiana;
            Gra.ZaznaczKropke(Gra.Aktualny, *x, *y, 0, zmiana);
            Gra.Zdobyl(*x, *y);
            Gra.NastepnyGracz();
            return Tak();
        }
        int ruch = -1;
        // genmove leaves the game as it was, but Los and the brain's state move on, so asking
        // twice in the same position may give different moves.
        if (Poziom == TGracz::Losowy || Poziom == TGracz::Zachlanny) {
            const TSzybkaPlansza plansza(Gra);
            ruch = Poziom == TGracz::Losowy ? RuchLosowy(plansza, Los) : RuchZachlanny(plansza, Los);
        } else if (const std::optional<QPoint> punkt = Komputer.WybierzRuch(Gra)) {
            // Turned into the same point index that the random and greedy players return, so all
            // of them are answered alike below.
            ruch = Indeks(punkt->x(), punkt->y());
        }
        if (ruch < 0)
            return Nie("no free point");
        return Tak(std::to_string(ruch % Wiersz) + " " + std::to_string(ruch / Wiersz));
    }
    return Nie("unknown command");
}
