#include "computer/Mysliciel.h"

#include "computer/Komputer.h"

TMysliciel::TMysliciel(QObject* parent)
    : QObject(parent)
    , Ziarno(0x646f7276656cULL)
{
    connect(this, &TMysliciel::Gotowy, this, [this](QPoint punkt, std::uint64_t pokolenie, std::uint64_t przebieg) {
        // A search stopped after it had sent its answer leaves it here.
        if (przebieg == Przebieg)
            emit Ruch(punkt, pokolenie);
    }, Qt::QueuedConnection);
}

TMysliciel::~TMysliciel()
{
    Przerwij();
}

TKomputer& TMysliciel::Komputer(std::uint8_t gracz, TPoziom poziom)
{
    std::unique_ptr<TKomputer>& komputer = Komputery[gracz];
    if (!komputer)
        komputer = std::make_unique<TKomputer>(poziom, Ziarno * 0x9e3779b97f4a7c15ULL + gracz);
    else
        komputer->UstawPoziom(poziom);
    komputer->UstawCzasNaRuch(Czas);
    return *komputer;
}

void TMysliciel::Mysl(const TGra& gra, TPoziom poziom, std::uint64_t pokolenie)
{
    Przerwij();
    TKomputer* komputer = &Komputer(gra.Aktualny, poziom);
    const std::uint64_t przebieg = Przebieg;
    // The worker owns its copy of the game and, until it is joined, the seat's brain.
    Watek = std::jthread([this, komputer, gra, pokolenie, przebieg](std::stop_token stop) {
        const std::optional<QPoint> ruch = komputer->WybierzRuch(gra, stop);
        if (ruch && !stop.stop_requested())
            emit Gotowy(*ruch, pokolenie, przebieg, QPrivateSignal());
    });
}

void TMysliciel::Przerwij()
{
    if (Watek.joinable()) {
        Watek.request_stop();
        Watek.join();
    }
    ++Przebieg;
}

void TMysliciel::UstawZiarno(std::uint64_t ziarno)
{
    Przerwij();
    Ziarno = ziarno;
    Komputery.clear();
}

void TMysliciel::UstawCzasNaRuch(std::chrono::milliseconds czas)
{
    // Read by Mysl after the join only: the search under way keeps its own.
    Czas = czas;
}
