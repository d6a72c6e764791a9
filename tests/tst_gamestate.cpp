// Starting a game, recording dots, passing the turn and ending the game.

#include "game/BoardGeometry.h"
#include "ui/FlatButton.h"
#include "ui/ImageControl.h"
#include "ui/Unit1.h"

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
    TForma forma;
    QVERIFY(!forma.GraTrwa);
    QVERIFY(forma.Plansza.empty());
    QVERIFY(forma.Obszar.empty());
    QVERIFY(forma.Gracze.empty());
    QCOMPARE(forma.Aktualny, 0);
    QCOMPARE(forma.LiczbaRund, 0);
    QCOMPARE(forma.CzasStartu, 0.0);
    QVERIFY(!forma.Img->isEnabled());
    QVERIFY(forma.Img->picture().isNull());
}

void TestGameState::newGame()
{
    TForma forma;
    forma.NowaGra({"Ala", "Ola", "Ela", "Iza"}, 3, 7, 5);

    QVERIFY(forma.GraTrwa);
    QVERIFY(forma.Img->isEnabled());
    QCOMPARE(forma.Aktualny, 1);
    QCOMPARE(forma.LiczbaRund, 0);
    QCOMPARE(forma.Gracze.size(), 3u);
    QCOMPARE(forma.Gracze[2].Imie, QString("Ela"));
    for (const TGracz& gracz : forma.Gracze)
        QCOMPARE(gracz.Punkty, 0);
    QCOMPARE(forma.Plansza, TSiatka(7, std::vector<std::uint8_t>(5, 0)));
    QCOMPARE(forma.Obszar, TSiatka(7, std::vector<std::uint8_t>(5, 0)));
    QCOMPARE(forma.Img->picture().size(), QSize(144, 104));
    QCOMPARE(forma.ImGr->picture().size(), QSize(161, 105));

    // The start is the local date and time, in days since 30 December 1899.
    const QDateTime start = QDateTime(QDate(1899, 12, 30), QTime(0, 0), QTimeZone::utc())
                                .addMSecs(qint64(forma.CzasStartu * 86400000.0));
    const QDateTime local = QDateTime::currentDateTime();
    const qint64 localAsUtc = local.toMSecsSinceEpoch() + local.offsetFromUtc() * 1000;
    QVERIFY(qAbs(start.toMSecsSinceEpoch() - localAsUtc) < 5000);
}

void TestGameState::boardSizesAreIndependent()
{
    TForma forma;
    forma.NowaGra({"A", "B"}, 2, 15, 3);
    QCOMPARE(forma.Plansza.size(), 15u);
    QCOMPARE(forma.Plansza[0].size(), 3u);
    QVERIFY(forma.NalezyDo({14, 2}));
    QVERIFY(!forma.NalezyDo({2, 14}));
}

void TestGameState::turnsAndRounds()
{
    TForma forma;
    forma.NowaGra({"A", "B", "C"}, 3, 5, 5);
    const std::pair<int, int> expected[] = {{2, 0}, {3, 0}, {1, 1}, {2, 1}, {3, 1}, {1, 2}};
    for (const auto& [aktualny, rundy] : expected) {
        forma.NastepnyGracz();
        QCOMPARE(int(forma.Aktualny), aktualny);
        QCOMPARE(forma.LiczbaRund, rundy);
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
    QTest::newRow("far away") << QPoint(INT_MIN, INT_MAX) << false;
}

void TestGameState::nalezyDo()
{
    QFETCH(QPoint, point);
    QFETCH(bool, onBoard);
    TForma forma;
    forma.NowaGra({"A", "B"}, 2, 7, 5);
    QCOMPARE(forma.NalezyDo(point), onBoard);
}

void TestGameState::nothingIsOnTheBoardWithoutAGame()
{
    TForma forma;
    QVERIFY(!forma.NalezyDo({0, 0}));
    forma.NowaGra({"A", "B"}, 2, 3, 3);
    forma.Finalizuj();
    QVERIFY(!forma.NalezyDo({0, 0}));
}

void TestGameState::zaznaczKropke_data()
{
    QTest::addColumn<int>("player");
    QTest::addColumn<int>("capturer");
    QTest::addColumn<int>("obszar");
    QTest::addColumn<QColor>("centre");
    QTest::newRow("a move") << 2 << 0 << 0 << QColor(0, 0, 255);
    QTest::newRow("captured by another") << 2 << 1 << 1 << QColor(0, 0, 255);
    QTest::newRow("player 1 captured") << 1 << 3 << 3 << QColor(0, 0, 0);
    QTest::newRow("player 3 live") << 3 << 0 << 0 << QColor(0, 255, 0);
    QTest::newRow("capturer is the owner") << 3 << 3 << 3 << QColor(0, 255, 0);
}

void TestGameState::zaznaczKropke()
{
    QFETCH(int, player);
    QFETCH(int, capturer);
    QFETCH(int, obszar);
    QFETCH(QColor, centre);
    TForma forma;
    forma.NowaGra({"A", "B", "C"}, 3, 5, 5);
    QImage& board = forma.Img->picture();

    QVERIFY(forma.ZaznaczKropke(std::uint8_t(player), 3, 1, std::uint8_t(capturer), board));
    QCOMPARE(int(forma.PlanszaZ({3, 1})), player);
    QCOMPARE(int(forma.ObszarZ({3, 1})), obszar);
    QCOMPARE(board.pixelColor(70, 30), centre);
    // A captured dot shows a white centre next to its cross.
    const bool captured = capturer != 0 && capturer != player;
    QCOMPARE(board.pixelColor(70, 29) == QColor(255, 255, 255), captured);
}

void TestGameState::zaznaczKropkeOffTheBoard()
{
    TForma forma;
    forma.NowaGra({"A", "B"}, 2, 3, 3);
    const QImage before = forma.Img->picture().copy();
    QVERIFY(!forma.ZaznaczKropke(1, 3, 0, 0, forma.Img->picture()));
    QVERIFY(!forma.ZaznaczKropke(1, -1, 1, 2, forma.Img->picture()));
    QCOMPARE(forma.Img->picture(), before);
    QCOMPARE(forma.Plansza, TSiatka(3, std::vector<std::uint8_t>(3, 0)));
    QCOMPARE(forma.Obszar, TSiatka(3, std::vector<std::uint8_t>(3, 0)));
}

void TestGameState::fullBoardDoesNotEndTheGame()
{
    TForma forma;
    forma.NowaGra({"A", "B"}, 2, 3, 3);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x)
            forma.ImgMouseDown(Qt::LeftButton, {}, 132 + CellSize * x + CellCentre,
                               132 + CellSize * y + CellCentre);
    QVERIFY(forma.GraTrwa);
    const int rounds = forma.LiczbaRund;
    forma.ImgMouseDown(Qt::LeftButton, {}, 142, 142);
    QCOMPARE(forma.LiczbaRund, rounds);
    QVERIFY(forma.GraTrwa);
}

void TestGameState::finalizuj()
{
    TForma forma;
    forma.NowaGra({"A", "B"}, 2, 4, 4);
    forma.UzgodnijPrzyciski(true);
    forma.Finalizuj();
    QVERIFY(!forma.GraTrwa);
    QVERIFY(forma.Plansza.empty());
    QVERIFY(forma.Obszar.empty());
    QVERIFY(forma.Gracze.empty());
    QVERIFY(!forma.Img->isEnabled());
    QVERIFY(forma.SbNowa->isEnabled());
    QVERIFY(!forma.SbOdmow->isEnabled());
    QVERIFY(!forma.SbPrzerwij->isEnabled());
    // The pictures stay for whoever called: the abort clears them, the result keeps them.
    QCOMPARE(forma.Img->picture().size(), QSize(84, 84));
}

QTEST_MAIN(TestGameState)
#include "tst_gamestate.moc"
