// Taking moves back on the game itself: each row a small board before a move, the
// move and what it made; taken back, everything is as it was before, and nothing that
// a move does not change (the names, the start) moves.

#include "BoardText.h"

#include <QRandomGenerator>
#include <QtTest>

using namespace boardtext;

// Each slot builds its own TGra, so no game state carries over from one test to the next.
class TestTakeBack : public QObject {
    Q_OBJECT

private slots:
    void takesBackExactly_data();
    void takesBackExactly();
    void backToTheStart();
    void nothingToTakeBack();
    void aNewGameForgetsTheMoves();
    void randomTakeBacks_data();
    void randomTakeBacks();
};

namespace {

// Collects each player's Punkty in seat order, so that one QCOMPARE can check a whole score row.
QList<int> scores(const TGra& gra)
{
    QList<int> punkty;
    for (const TGracz& gracz : gra.Gracze)
        punkty << gracz.Punkty;
    return punkty;
}

} // namespace

// Each row is a board before one move by seat `mover` among `players`, the point played, and the
// board and scores that the move must make. Scores are listed in seat order. The rows give ten
// points per captured dot: "a capture" goes from {0, 0} to {10, 0}, and "two regions in one move"
// gives 20.
void TestTakeBack::takesBackExactly_data()
{
    QTest::addColumn<int>("players");
    QTest::addColumn<int>("mover");
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QList<int>>("scoresBefore");
    QTest::addColumn<QPoint>("move");
    QTest::addColumn<QStringList>("after");
    QTest::addColumn<QList<int>>("scoresAfter");

    QTest::newRow("a capture")
        << 2 << 1
        << QStringList{".. .. .. .. ..",
                       ".. .. 1. .. ..",
                       ".. 1. 2. .. ..",
                       ".. .. 1. .. ..",
                       ".. .. .. .. .."}
        << QList<int>{0, 0}
        << QPoint(3, 2)
        << QStringList{".. .. .. .. ..",
                       ".. .. 1. .. ..",
                       ".. 1. 21 1. ..",
                       ".. .. 1. .. ..",
                       ".. .. .. .. .."}
        << QList<int>{10, 0};

    // The scores stay {0, 0} here, so only the board text shows whether the take-back restored
    // what the move made.
    QTest::newRow("an area")
        << 2 << 2
        << QStringList{".. .. .. .. ..",
                       ".. .. 2. .. ..",
                       ".. 2. .. .. ..",
                       ".. .. 2. .. ..",
                       ".. .. .. .. .."}
        << QList<int>{0, 0}
        << QPoint(3, 2)
        << QStringList{".. .. .. .. ..",
                       ".. .. 2. .. ..",
                       ".. 2. .2 2. ..",
                       ".. .. 2. .. ..",
                       ".. .. .. .. .."}
        << QList<int>{0, 0};

    QTest::newRow("a capture over another's area and captive")
        << 3 << 2
        << QStringList{".. .. 2. 2. .. ..",
                       ".. 2. .1 31 2. ..",
                       ".. 2. 1. .1 2. ..",
                       ".. .. 2. .. .. ..",
                       ".. .. .. .. .. .."}
        << QList<int>{10, 20, 0}
        << QPoint(3, 3)
        << QStringList{".. .. 2. 2. .. ..",
                       ".. 2. .2 31 2. ..",
                       ".. 2. 12 .2 2. ..",
                       ".. .. 2. 2. .. ..",
                       ".. .. .. .. .. .."}
        << QList<int>{10, 30, 0};

    QTest::newRow("two regions in one move")
        << 2 << 1
        << QStringList{".. 1. .. 1. ..",
                       "1. 2. .. 2. 1.",
                       ".. 1. .. 1. ..",
                       ".. .. .. .. .."}
        << QList<int>{0, 0}
        << QPoint(2, 1)
        << QStringList{".. 1. .. 1. ..",
                       "1. 21 1. 21 1.",
                       ".. 1. .. 1. ..",
                       ".. .. .. .. .."}
        << QList<int>{20, 0};

    // Four seats with seat 3 to move, and a dot that touches nothing: the take-back only has to
    // remove the dot and hand the turn back.
    QTest::newRow("a dot alone")
        << 4 << 3
        << QStringList{"1. .. ..",
                       ".. 4. ..",
                       ".. .. 2."}
        << QList<int>{0, 0, 0, 0}
        << QPoint(2, 0)
        << QStringList{"1. .. 3.",
                       ".. 4. ..",
                       ".. .. 2."}
        << QList<int>{0, 0, 0, 0};
}

void TestTakeBack::takesBackExactly()
{
    QFETCH(int, players);
    QFETCH(int, mover);
    QFETCH(QStringList, before);
    QFETCH(QList<int>, scoresBefore);
    QFETCH(QPoint, move);
    QFETCH(QStringList, after);
    QFETCH(QList<int>, scoresAfter);

    TGra gra;
    setUp(gra, before, players, mover);
    for (int k = 0; k < players; ++k)
        gra.Gracze[k].Punkty = scoresBefore[k];
    // LiczbaRund and CzasStartu get values that no fresh game has. A take-back that reset them to
    // defaults would then fail the checks below.
    gra.LiczbaRund = 7;
    gra.CzasStartu = 45000.25;
    // Taken after every field is set, so the comparison after the take-back is against exactly
    // this position.
    const TStan stan = gra.Stan();

    play(gra, move);
    QCOMPARE(text(gra), after);
    QCOMPARE(scores(gra), scoresAfter);
    // One move must leave exactly one history entry. The literal 1u matches the unsigned size
    // type.
    QCOMPARE(gra.Historia.size(), 1u);

    // CofnijRuch reports true when it took a move back.
    QVERIFY(gra.CofnijRuch());
    QCOMPARE(text(gra), before);
    QCOMPARE(scores(gra), scoresBefore);
    // The turn returns to the seat that made the move.
    QCOMPARE(int(gra.Aktualny), mover);
    QCOMPARE(gra.LiczbaRund, 7);
    QVERIFY(gra.Stan() == stan);
    QVERIFY(gra.Historia.empty());
    // What no move changes stays: the players' names, the start, the game itself.
    QVERIFY(gra.GraTrwa);
    QCOMPARE(gra.CzasStartu, 45000.25);
    for (int k = 0; k < players; ++k)
        QCOMPARE(gra.Gracze[k].Imie, names[k]);

    // The move made again makes the same.
    play(gra, move);
    QCOMPARE(text(gra), after);
    QCOMPARE(scores(gra), scoresAfter);
}

void TestTakeBack::backToTheStart()
{
    // Three players on 4 x 3: player 1 rings player 3's dot at (1, 1) in the third
    // round, a round being counted each time player 3 has moved.
    TGra gra;
    // Three players on a board 4 wide and 3 high, with 45000.5 as the start time that no take-back
    // may touch.
    gra.NowaGra(names, 3, 4, 3, 45000.5);
    const TStan start = gra.Stan();
    // Ten moves cycling through seats 1, 2, 3. Move 8 is seat 3's third move and ends round 3, and
    // move 9, seat 1's dot at (2, 1), completes the ring around (1, 1).
    const QPoint moves[] = {{1, 0}, {3, 0}, {1, 1}, {0, 1}, {3, 1}, {0, 0}, {2, 1}, {3, 2}, {0, 2}, {1, 2}};
    std::vector<TStan> states;
    for (const QPoint move : moves) {
        // The state before each move is kept, so states[i] is the position that move i started
        // from.
        states.push_back(gra.Stan());
        play(gra, move);
    }
    QCOMPARE(text(gra), QStringList({"3. 1. .. 2.",
                                     "1. 31 1. 2.",
                                     "3. 1. .. 2."}));
    QCOMPARE(scores(gra), QList<int>({10, 0, 0}));
    QCOMPARE(gra.LiczbaRund, 3);
    QCOMPARE(int(gra.Aktualny), 2);

    // Each press takes back one move, the last first, with its mover and its round.
    const std::pair<int, int> moverAndRounds[] = {{1, 3}, {3, 2}, {2, 2}, {1, 2}, {3, 1},
                                                  {2, 1}, {1, 1}, {3, 0}, {2, 0}, {1, 0}};
    // i runs from the last move down to 0, and std::size(moves) - 1 - i picks the matching entry,
    // so the first pair belongs to the last move.
    for (int i = int(std::size(moves)) - 1; i >= 0; --i) {
        QVERIFY(gra.CofnijRuch());
        QVERIFY2(gra.Stan() == states[i], qPrintable(QString("before move %1").arg(i)));
        const auto [aktualny, rundy] = moverAndRounds[std::size(moves) - 1 - i];
        QCOMPARE(int(gra.Aktualny), aktualny);
        QCOMPARE(gra.LiczbaRund, rundy);
    }
    QVERIFY(gra.Stan() == start);
    // A grid of 4 columns of 3 cells, all zero: no dot and no area is left anywhere.
    QCOMPARE(gra.Plansza, TSiatka(4, std::vector<std::uint8_t>(3, 0)));
    QCOMPARE(gra.Obszar, TSiatka(4, std::vector<std::uint8_t>(3, 0)));
    QCOMPARE(scores(gra), QList<int>({0, 0, 0}));
    // With the history empty, another take-back returns false and leaves the starting state as it
    // was.
    QVERIFY(!gra.CofnijRuch());
    QVERIFY(gra.Stan() == start);
    QCOMPARE(gra.CzasStartu, 45000.5);
}

void TestTakeBack::nothingToTakeBack()
{
    TGra gra;
    // A default TGra and a freshly started game both have nothing to take back, and the first seat
    // stays to move.
    QVERIFY(!gra.CofnijRuch());

    gra.NowaGra(names, 2, 3, 3, 0);
    QVERIFY(!gra.CofnijRuch());
    QCOMPARE(int(gra.Aktualny), 1);

    play(gra, {1, 1});
    // After Finalizuj the history, board and players are empty and the game is over, so no
    // take-back can succeed.
    gra.Finalizuj();
    QVERIFY(gra.Historia.empty());
    QVERIFY(!gra.CofnijRuch());
    QVERIFY(gra.Plansza.empty());
    QVERIFY(gra.Gracze.empty());
    QVERIFY(!gra.GraTrwa);
}

void TestTakeBack::aNewGameForgetsTheMoves()
{
    TGra gra;
    gra.NowaGra(names, 2, 3, 3, 0);
    play(gra, {0, 0});
    play(gra, {1, 1});
    // Starting a new game discards the previous history. Plansza.size() is the new width, 5.
    gra.NowaGra(names, 2, 5, 4, 0);
    QVERIFY(gra.Historia.empty());
    QVERIFY(!gra.CofnijRuch());
    QCOMPARE(gra.Plansza.size(), 5u);
}

void TestTakeBack::randomTakeBacks_data()
{
    QTest::addColumn<quint32>("seed");
    // Forty fixed seeds make every game reproducible, and a failing row's name gives its seed.
    for (quint32 seed = 1; seed <= 40; ++seed)
        QTest::newRow(qPrintable(QString("seed %1").arg(seed))) << seed;
}

void TestTakeBack::randomTakeBacks()
{
    // Random games to the full board, now and then taking back a few moves: each
    // take-back gives exactly the state kept before that move, and the game goes on.
    QFETCH(quint32, seed);
    QRandomGenerator random(seed);
    // bounded excludes its upper limit: 2 to 4 players, and sides of 3 to 15 points.
    const int players = random.bounded(2, 5);
    const int w = random.bounded(3, 16), h = random.bounded(3, 16);
    TGra gra;
    gra.NowaGra(names, players, w, h, 0);
    std::vector<TStan> states{};
    int takenBack = 0;
    for (;;) {
        // A point is free when it holds no dot and lies in no area. The game runs until no free
        // point is left.
        std::vector<QPoint> free;
        for (int x = 0; x < w; ++x)
            for (int y = 0; y < h; ++y)
                if (gra.Plansza[x][y] == 0 && gra.Obszar[x][y] == 0)
                    free.push_back({x, y});
        if (free.empty())
            break;
        // About one step in six, once some move exists, takes back 1 to 3 moves. It takes back
        // fewer when fewer moves have been kept.
        if (!states.empty() && random.bounded(6) == 0) {
            for (int n = random.bounded(1, 4); n > 0 && !states.empty(); --n, ++takenBack) {
                QVERIFY(gra.CofnijRuch());
                QVERIFY(gra.Stan() == states.back());
                states.pop_back();
            }
            // After the take-backs, the game's history must be exactly as long as the list of kept
            // states.
            QCOMPARE(gra.Historia.size(), states.size());
            continue;
        }
        states.push_back(gra.Stan());
        play(gra, free[random.bounded(int(free.size()))]);
    }
    // Checks that this seed took back at least once during play.
    QVERIFY(takenBack > 0);
    // Unwinds the rest of the game, the last move first, and each step must match its kept state.
    while (!states.empty()) {
        QVERIFY(gra.CofnijRuch());
        QVERIFY(gra.Stan() == states.back());
        states.pop_back();
    }
    QVERIFY(!gra.CofnijRuch());
    // Back at the start, the board is w columns of h empty cells.
    QCOMPARE(gra.Plansza, TSiatka(w, std::vector<std::uint8_t>(h, 0)));
}

// QTEST_MAIN supplies main(). The moc include supplies the meta-object code for the Q_OBJECT class
// declared in this file.
QTEST_MAIN(TestTakeBack)
#include "tst_takeback.moc"
