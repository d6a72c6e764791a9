// TMysliciel, the computer's worker thread: its move arrives on the receiver's thread
// with its generation, and a search stopped half-way, or by the object's end, leaves
// no thread behind and sends nothing.

#include "BoardText.h"
#include "Threads.h"
#include "computer/Mysliciel.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <QThread>
#include <QtTest>

using namespace boardtext;

namespace {

using namespace std::chrono_literals;

// A 15 x 15 game of four after a few moves.
void fourMoves(TGra& gra)
{
    gra.NowaGra(names, 4, 15, 15, 0);
    for (const QPoint p : {QPoint(7, 7), QPoint(8, 8), QPoint(6, 8), QPoint(7, 9)})
        play(gra, p);
}

// Searches that think for an hour: only a stop ends them, however slow or busy the
// machine, so the test catches one under way for certain.
constexpr auto Godzina = std::chrono::milliseconds(1h);

} // namespace

class TestThinker : public QObject {
    Q_OBJECT

private slots:
    void moveOnReceiversThread();
    void stopHalfWay();
    void restartDropsEarlier();
    void endStopsWorker();
    void sameSeedSameMoves();
};

void TestThinker::moveOnReceiversThread()
{
    TGra gra;
    setUp(gra, {".. .. 1. 1. .. ..",
                ".. 1. 2. 2. 1. ..",
                ".. .. .. 1. .. ..",
                ".. .. .. .. .. .."}, 2, 1);
    TMysliciel mysliciel;
    QThread* odbiorca = nullptr;
    QPoint punkt;
    std::uint64_t pokolenie = 0;
    connect(&mysliciel, &TMysliciel::Ruch, this, [&](QPoint p, std::uint64_t g) {
        odbiorca = QThread::currentThread();
        punkt = p;
        pokolenie = g;
    });
    mysliciel.Mysl(gra, TPoziom::Sredni, 41);
    QTRY_VERIFY_WITH_TIMEOUT(odbiorca != nullptr, 20000);
    QCOMPARE(odbiorca, thread());
    QCOMPARE(pokolenie, 41u);
    QCOMPARE(punkt, QPoint(2, 2));
}

void TestThinker::stopHalfWay()
{
    TGra gra;
    fourMoves(gra);
    const QStringList before = threads::ids();
    TMysliciel mysliciel;
    mysliciel.UstawCzasNaRuch(Godzina);
    QSignalSpy ruchy(&mysliciel, &TMysliciel::Ruch);
    mysliciel.Mysl(gra, TPoziom::Trudny, 1);
    QVERIFY(!threads::runningWorker(before).isEmpty());
    mysliciel.Przerwij();
    QCOMPARE(threads::workingSince(before), QStringList());
    threads::drainPostedEvents();
    QCOMPARE(ruchy.count(), 0);
}

// A new search stops the one under way; only the new one's move arrives.
void TestThinker::restartDropsEarlier()
{
    TGra gra;
    fourMoves(gra);
    const QStringList before = threads::ids();
    TMysliciel mysliciel;
    mysliciel.UstawCzasNaRuch(Godzina);
    QSignalSpy ruchy(&mysliciel, &TMysliciel::Ruch);
    mysliciel.Mysl(gra, TPoziom::Trudny, 1);
    QVERIFY(!threads::runningWorker(before).isEmpty());
    mysliciel.UstawCzasNaRuch(0ms);
    mysliciel.Mysl(gra, TPoziom::Latwy, 2);
    QVERIFY(ruchy.wait(20000));
    threads::drainPostedEvents();
    QCOMPARE(ruchy.count(), 1);
    QCOMPARE(ruchy.at(0).at(1).value<std::uint64_t>(), 2u);
    // The worker that answered may still be on its way out until it is joined.
    mysliciel.Przerwij();
    QCOMPARE(threads::workingSince(before), QStringList());
}

void TestThinker::endStopsWorker()
{
    TGra gra;
    fourMoves(gra);
    const QStringList before = threads::ids();
    int ruchy = 0;
    {
        TMysliciel mysliciel;
        mysliciel.UstawCzasNaRuch(Godzina);
        connect(&mysliciel, &TMysliciel::Ruch, this, [&ruchy] { ++ruchy; });
        mysliciel.Mysl(gra, TPoziom::Trudny, 1);
        QVERIFY(!threads::runningWorker(before).isEmpty());
    }
    QCOMPARE(threads::workingSince(before), QStringList());
    threads::drainPostedEvents();
    QCOMPARE(ruchy, 0);
}

// Each seat keeps its own brain, seeded from the thinker's seed: two thinkers of one
// seed choose the same moves for the same seats.
void TestThinker::sameSeedSameMoves()
{
    auto moves = [](std::uint64_t ziarno) {
        TGra gra;
        gra.NowaGra(names, 3, 7, 7, 0);
        TMysliciel mysliciel;
        mysliciel.UstawZiarno(ziarno);
        QList<QPoint> ruchy;
        connect(&mysliciel, &TMysliciel::Ruch, &mysliciel, [&](QPoint p, std::uint64_t) { ruchy << p; });
        for (int ruch = 0; ruch < 9; ++ruch) {
            mysliciel.Mysl(gra, TPoziom::Sredni, std::uint64_t(ruch));
            if (!QTest::qWaitFor([&] { return ruchy.size() == ruch + 1; }, 20000))
                return QList<QPoint>{};
            play(gra, ruchy.last());
        }
        return ruchy;
    };
    const QList<QPoint> first = moves(9);
    QCOMPARE(first.size(), 9);
    QCOMPARE(moves(9), first);
}

QTEST_GUILESS_MAIN(TestThinker)
#include "tst_thinker.moc"
