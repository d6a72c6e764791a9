// The computer's choices on boards where the right move is plain, at each level and
// for the greedy player; its determinism, its tree kept between moves and its stop.

#include "BoardText.h"
#include "computer/Drzewo.h"
#include "computer/Komputer.h"
#include "computer/Losowy.h"
#include "computer/Zachlanny.h"

#include <QtTest>

using namespace boardtext;

Q_DECLARE_METATYPE(TPoziom)

namespace {

// Player 1 to move; (2, 3) closes a ring round two of player 2's dots.
const QStringList captureTwo{".. .. .. .. .. .. ..",
                             ".. .. 1. 1. .. .. ..",
                             ".. 1. 2. 2. 1. .. ..",
                             ".. .. .. 1. .. .. ..",
                             ".. .. .. .. .. .. ..",
                             ".. .. .. .. 2. .. .."};

// Player 1 to move; player 2 closes a ring round two of player 1's dots on (3, 3)
// unless player 1 takes that point first, and player 1 can capture nothing.
const QStringList stopTwo{".. .. .. .. .. .. ..",
                          ".. .. 2. 2. .. .. ..",
                          ".. 2. 1. 1. 2. .. ..",
                          ".. .. 2. .. .. .. ..",
                          ".. .. .. .. .. .. ..",
                          "1. .. .. .. .. .. .."};

const QStringList& board(const QString& name)
{
    return name == "capture" ? captureTwo : stopTwo;
}

QPoint answer(const QString& name)
{
    return name == "capture" ? QPoint(2, 3) : QPoint(3, 3);
}

} // namespace

class TestComputer : public QObject {
    Q_OBJECT

private slots:
    void plainMove_data();
    void plainMove();
    void easyMostlySees_data();
    void easyMostlySees();
    void greedy_data();
    void greedy();
    void sameSeedSameGame();
    void treeKeptAfterReplies();
    void stoppedBeforeStart();
    void fullBoard();
};

void TestComputer::plainMove_data()
{
    QTest::addColumn<QString>("position");
    QTest::addColumn<TPoziom>("poziom");
    for (const QString position : {"capture", "stop"}) {
        QTest::newRow(qPrintable(position + ", średni")) << position << TPoziom::Sredni;
        QTest::newRow(qPrintable(position + ", trudny")) << position << TPoziom::Trudny;
    }
}

void TestComputer::plainMove()
{
    QFETCH(QString, position);
    QFETCH(TPoziom, poziom);
    for (std::uint64_t ziarno = 1; ziarno <= 3; ++ziarno) {
        TGra gra;
        setUp(gra, board(position), 2, 1);
        TKomputer komputer(poziom, ziarno);
        QCOMPARE(komputer.WybierzRuch(gra), std::optional<QPoint>(answer(position)));
    }
}

void TestComputer::easyMostlySees_data()
{
    QTest::addColumn<QString>("position");
    QTest::newRow("capture") << "capture";
    QTest::newRow("stop") << "stop";
}

// Łatwy slips on purpose now and then, but sees a plain move most of the time.
void TestComputer::easyMostlySees()
{
    QFETCH(QString, position);
    int seen = 0;
    for (std::uint64_t ziarno = 1; ziarno <= 20; ++ziarno) {
        TGra gra;
        setUp(gra, board(position), 2, 1);
        TKomputer komputer(TPoziom::Latwy, ziarno);
        seen += komputer.WybierzRuch(gra) == answer(position);
    }
    QVERIFY2(seen >= 12, qPrintable(QString("%1 of 20").arg(seen)));
    QVERIFY2(seen < 20, "łatwy never slipped");
}

void TestComputer::greedy_data()
{
    easyMostlySees_data();
}

void TestComputer::greedy()
{
    QFETCH(QString, position);
    TGra gra;
    setUp(gra, board(position), 2, 1);
    TLosowy los(3);
    const int ruch = RuchZachlanny(TSzybkaPlansza(gra), los);
    QCOMPARE(QPoint(ruch % Wiersz, ruch / Wiersz), answer(position));
}

// Two brains of one seed play the same game against each other's copies, move for
// move, on a 4-player 9 x 9 board.
void TestComputer::sameSeedSameGame()
{
    auto game = [](std::uint64_t ziarno) {
        TGra gra;
        gra.NowaGra(names, 4, 9, 9, 0);
        std::vector<TKomputer> komputery;
        for (int k = 0; k < 4; ++k)
            komputery.emplace_back(TPoziom(1 + k % 3), ziarno + std::uint64_t(k));
        QList<QPoint> ruchy;
        for (int ruch = 0; ruch < 30; ++ruch) {
            const std::optional<QPoint> punkt = komputery[gra.Aktualny - 1].WybierzRuch(gra);
            if (!punkt)
                break;
            ruchy << *punkt;
            play(gra, *punkt);
        }
        return ruchy;
    };
    const QList<QPoint> first = game(5);
    QCOMPARE(first.size(), 30);
    QCOMPARE(game(5), first);
    QVERIFY(game(6) != first);
}

// The position after the computer's move and the others' replies lies in its tree.
void TestComputer::treeKeptAfterReplies()
{
    TGra gra;
    gra.NowaGra(names, 3, 9, 9, 0);
    TDrzewo drzewo;
    QVERIFY(!drzewo.Ustaw(TSzybkaPlansza(gra), 0));
    // Grow the tree by hand three plies deep along the first child each time.
    TSzybkaPlansza droga(gra);
    std::uint32_t wezel = 0;
    QList<QPoint> ruchy{{4, 4}, {5, 5}, {3, 5}};
    for (const QPoint punkt : ruchy) {
        TWezel dziecko;
        dziecko.Ruch = std::uint8_t(Indeks(punkt.x(), punkt.y()));
        drzewo.Wezly.push_back(dziecko);
        drzewo.Wezly[wezel].Dziecko = std::uint32_t(drzewo.Wezly.size() - 1);
        wezel = drzewo.Wezly[wezel].Dziecko;
        drzewo.Wezly[wezel].Wizyty = 7;
    }
    for (const QPoint punkt : ruchy)
        play(gra, punkt);
    QVERIFY(drzewo.Ustaw(TSzybkaPlansza(gra), 0));
    QCOMPARE(int(drzewo.Wezly.size()), 1);
    QCOMPARE(drzewo.Wezly[0].Wizyty, 7u);
    // A position the tree does not hold starts a new one.
    play(gra, {0, 0});
    play(gra, {8, 8});
    QVERIFY(!drzewo.Ustaw(TSzybkaPlansza(gra), 0));
    QCOMPARE(drzewo.Wezly[0].Wizyty, 0u);
}

void TestComputer::stoppedBeforeStart()
{
    TGra gra;
    gra.NowaGra(names, 2, 15, 15, 0);
    std::stop_source stop;
    stop.request_stop();
    TKomputer komputer(TPoziom::Trudny, 1);
    QCOMPARE(komputer.WybierzRuch(gra, stop.get_token()), std::nullopt);
}

void TestComputer::fullBoard()
{
    TGra gra;
    setUp(gra, {"1. 2. 1.", "2. 1. 2.", "1. 2. 1."}, 2, 2);
    for (const TPoziom poziom : {TPoziom::Latwy, TPoziom::Sredni, TPoziom::Trudny})
        QCOMPARE(TKomputer(poziom, 1).WybierzRuch(gra), std::nullopt);
}

QTEST_GUILESS_MAIN(TestComputer)
#include "tst_computer.moc"
