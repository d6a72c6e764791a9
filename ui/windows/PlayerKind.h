#pragma once
// Who plays a seat: a person, or the computer at one of its levels. The new-game
// dialog offers the choice, one click a step; the main window plays it.

#include "computer/Poziom.h"

#include <QString>
#include <cstdint>
#include <optional>

// A computer's value is its level's (computer/Poziom.h).
enum class TRodzaj : std::uint8_t { Czlowiek = 0, Latwy = 1, Sredni = 2, Trudny = 3 };

// The level a computer plays at; none for a person.
constexpr std::optional<TPoziom> poziomRodzaju(TRodzaj rodzaj)
{
    if (rodzaj == TRodzaj::Czlowiek)
        return std::nullopt;
    return TPoziom(rodzaj);
}

// A click's step: człowiek, then the computer from the easiest level up, then człowiek.
constexpr TRodzaj nastepnyRodzaj(TRodzaj rodzaj)
{
    return TRodzaj((std::uint8_t(rodzaj) + 1) % 4);
}

// The caption of the choice's button. The place beside a name leaves about 70 pixels,
// and "komputer łatwy" takes 78 in the dialog's serif face: "komp." is the common short
// form, and the level's word, said in full, tells the levels apart at a glance.
inline QString napisRodzaju(TRodzaj rodzaj)
{
    switch (rodzaj) {
    case TRodzaj::Latwy: return QStringLiteral("komp. łatwy");
    case TRodzaj::Sredni: return QStringLiteral("komp. średni");
    case TRodzaj::Trudny: return QStringLiteral("komp. trudny");
    case TRodzaj::Czlowiek: break;
    }
    return QStringLiteral("człowiek");
}

// What a screen reader says of the choice: the words in full.
inline QString nazwaRodzaju(TRodzaj rodzaj)
{
    switch (rodzaj) {
    case TRodzaj::Latwy: return QStringLiteral("komputer, łatwy");
    case TRodzaj::Sredni: return QStringLiteral("komputer, średni");
    case TRodzaj::Trudny: return QStringLiteral("komputer, trudny");
    case TRodzaj::Czlowiek: break;
    }
    return QStringLiteral("człowiek");
}
