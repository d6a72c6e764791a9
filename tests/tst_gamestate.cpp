// Starting a game, recording dots, passing the turn and ending the game, on the game
// itself.

#include "BoardText.h"

#include <QtTest>

class TestGameState : public QObject {
    Q_OBJECT

private slots:
    void startsEmpty();
    void newGame();
    void boardSizesAreIndependent();
    void turnsAndRounds();
    void nalezyDo_data();
    void nalezyDo();
    void nothingIsOnTheBoardWithoutAGame();
    void zaznaczKropke_data();
    void zaznaczKropke();
    void zaznaczKropkeOffTheBoard();
    void fullBoardDoesNotEndTheGame();
    void finalizuj();
};

void TestGameState::startsEmpty()
{
    // A default TGra has no grids, no players, nobody to move, no rounds and a zero start time.
    const TGra gra;
    QVERIFY(!gra.GraTrwa);
    QVERIFY(gra.Plansza.empty());
    QVERIFY(gra.Obszar.empty());
    QVERIFY(gra.Gracze.empty());
    QCOMPARE(gra.Aktualny, 0);
    QCOMPARE(gra.LiczbaRund, 0);
    QCOMPARE(gra.CzasStartu, 0.0);
}

void TestGameState::newGame()
{
    TGra gra;
    // Four names are given but only three players are asked for, so only the first three names are
    // used. The start time is stored as passed, and player 1 moves first.
    gra.NowaGra({"Ala", "Ola", "Ela", "Iza"}, 3, 7, 5, 46000.5);

    QVERIFY(gra.GraTrwa);
    QCOMPARE(gra.Aktualny, 1);
    QCOMPARE(gra.LiczbaRund, 0);
    QCOMPARE(gra.CzasStartu, 46000.5);
    QCOMPARE(gra.Gracze.size(), 3u);
    QCOMPARE(gra.Gracze[2].Imie, QString("Ela"));
    for (const TGracz& gracz : gra.Gracze)
        QCOMPARE(gracz.Punkty, 0);
    // Plansza and Obszar are indexed [x][y]: 7 columns of 5 cells each, all zero.
    QCOMPARE(gra.Plansza, TSiatka(7, std::vector<std::uint8_t>(5, 0)));
    QCOMPARE(gra.Obszar, TSiatka(7, std::vector<std::uint8_t>(5, 0)));
}

void TestGameState::boardSizesAreIndependent()
{
    TGra gra;
    // With a 15 x 3 board, the outer vector holds the width and the inner one the height. Point
    // (14, 2) lies on the board and (2, 14) does not, so swapping x and y would show up here.
    gra.NowaGra({"A", "B"}, 2, 15, 3, 0);
    QCOMPARE(gra.Plansza.size(), 15u);
    QCOMPARE(gra.Plansza[0].size(), 3u);
    QVERIFY(gra.NalezyDo({14, 2}));
    QVERIFY(!gra.NalezyDo({2, 14}));
}

void TestGameState::turnsAndRounds()
{
    TGra gra;
    gra.NowaGra({"A", "B", "C"}, 3, 5, 5, 0);
    // With three players, Aktualny goes 2, 3, 1, and so on. LiczbaRund rises by one each time the
    // turn wraps from 3 back to 1, so after six calls it is 2.
    const std::pair<int, int> expected[] = {{2, 0}, {3, 0}, {1, 1}, {2, 1}, {3, 1}, {1, 2}};
    for (const auto& [aktualny, rundy] : expected) {
        const TZmiana zmiana = gra.NastepnyGracz();
        QCOMPARE(int(gra.Aktualny), aktualny);
        QCOMPARE(gra.LiczbaRund, rundy);
        // The panel shows who is to move; no dot changes.
        QVERIFY(zmiana.Panel);
        QVERIFY(zmiana.Kropki.empty());
    }
}

void TestGameState::nalezyDo_data()
{
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<bool>("onBoard");
    QTest::newRow("top-left") << QPoint(0, 0) << true;
    QTest::newRow("bottom-right") << QPoint(6, 4) << true;
    QTest::newRow("left of the board") << QPoint(-1, 0) << false;
    QTest::newRow("above the board") << QPoint(0, -1) << false;
    QTest::newRow("right of the board") << QPoint(7, 0) << false;
    QTest::newRow("below the board") << QPoint(0, 5) << false;
    // Points on a 7 x 5 board run from x 0 to 6 and y 0 to 4; the INT_MIN and INT_MAX row checks
    // the extreme values.
    QTest::newRow("far away") << QPoint(INT_MIN, INT_MAX) << false;
}

void TestGameState::nalezyDo()
{
    QFETCH(QPoint, point);
    QFETCH(bool, onBoard);
    TGra gra;
    gra.NowaGra({"A", "B"}, 2, 7, 5, 0);
    QCOMPARE(gra.NalezyDo(point), onBoard);
}

void TestGameState::nothingIsOnTheBoardWithoutAGame()
{
    // Before any game, and again after Finalizuj has cleared the grids, no point counts as on the
    // board.
    TGra gra;
    QVERIFY(!gra.NalezyDo({0, 0}));
    gra.NowaGra({"A", "B"}, 2, 3, 3, 0);
    gra.Finalizuj();
    QVERIFY(!gra.NalezyDo({0, 0}));
}

void TestGameState::zaznaczKropke_data()
{
    QTest::addColumn<int>("player");
    QTest::addColumn<int>("capturer");
    QTest::addColumn<int>("obszar");
    // Obszar stores the capturer exactly as passed, with 0 for a live dot. The last row shows that
    // it is kept even when the capturer is the dot's own owner.
    QTest::newRow("a move") << 2 << 0 << 0;
    QTest::newRow("captured by another") << 2 << 1 << 1;
    QTest::newRow("player 1 captured") << 1 << 3 << 3;
    QTest::newRow("player 3 live") << 3 << 0 << 0;
    QTest::newRow("capturer is the owner") << 3 << 3 << 3;
}

void TestGameState::zaznaczKropke()
{
    QFETCH(int, player);
    QFETCH(int, capturer);
    QFETCH(int, obszar);
    TGra gra;
    gra.NowaGra({"A", "B", "C"}, 3, 5, 5, 0);

    TZmiana zmiana;
    // For a point on the board, ZaznaczKropke sets both grids, returns true, and records just that
    // one point in the change without flagging the panel.
    QVERIFY(gra.ZaznaczKropke(std::uint8_t(player), 3, 1, std::uint8_t(capturer), zmiana));
    QCOMPARE(int(gra.PlanszaZ({3, 1})), player);
    QCOMPARE(int(gra.ObszarZ({3, 1})), obszar);
    QCOMPARE(zmiana.Kropki, std::vector<QPoint>{QPoint(3, 1)});
    QVERIFY(!zmiana.Panel);
}

void TestGameState::zaznaczKropkeOffTheBoard()
{
    TGra gra;
    gra.NowaGra({"A", "B"}, 2, 3, 3, 0);
    TZmiana zmiana;
    // Point (3, 0) lies just past the right edge of the 3 x 3 board and (-1, 1) just past the
    // left. Both are refused, and neither the change nor the grids are touched.
    QVERIFY(!gra.ZaznaczKropke(1, 3, 0, 0, zmiana));
    QVERIFY(!gra.ZaznaczKropke(1, -1, 1, 2, zmiana));
    QVERIFY(zmiana.Kropki.empty());
    QCOMPARE(gra.Plansza, TSiatka(3, std::vector<std::uint8_t>(3, 0)));
    QCOMPARE(gra.Obszar, TSiatka(3, std::vector<std::uint8_t>(3, 0)));
}

void TestGameState::fullBoardDoesNotEndTheGame()
{
    TGra gra;
    gra.NowaGra({"A", "B"}, 2, 3, 3, 0);
    // All nine points are filled in row order; a full board leaves GraTrwa set.
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x)
            boardtext::play(gra, {x, y});
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x)
            QVERIFY(gra.PlanszaZ({x, y}) != 0);
    QVERIFY(gra.GraTrwa);
}

void TestGameState::finalizuj()
{
    TGra gra;
    gra.NowaGra({"A", "B"}, 2, 4, 4, 0);
    // Finalizuj ends the game and empties the grids and the player list.
    gra.Finalizuj();
    QVERIFY(!gra.GraTrwa);
    QVERIFY(gra.Plansza.empty());
    QVERIFY(gra.Obszar.empty());
    QVERIFY(gra.Gracze.empty());
}

QTEST_MAIN(TestGameState)
#include "tst_gamestate.moc"
