// The game as the main window shows it: after each rule, the board picture, the score
// panel and the controls; one picture swap per enclosure search.

#include "BoardPresses.h"
#include "Pixels.h"
#include "ui/controls/FlatButton.h"

#include <QtTest>

using namespace boardtext;

class TestGameWindow : public QObject {
    Q_OBJECT

private slots:
    void startsWithoutAGame();
    void newGameShowsBoardAndPanel();
    void dotGlyph_data();
    void dotGlyph();
    void dotOffTheBoardDrawsNothing();
    void fullBoardRefusesEveryPress();
    void finalizujSetsTheControls();
    void workedExampleShowsItsGlyphs();
    void onePictureSwapPerSearch();
};

namespace {

// Glyph `index` lies on point `p` of the board picture, disc pixel for disc pixel.
bool showsGlyph(const QImage& board, QPoint p, int index)
{
    return pixels::showsGlyph(board, glyphTopLeft(p), index);
}

} // namespace

void TestGameWindow::startsWithoutAGame()
{
    TForma forma;
    QVERIFY(!forma.Gra.GraTrwa);
    QVERIFY(!forma.Img->isEnabled());
    QVERIFY(forma.Img->picture().isNull());
}

void TestGameWindow::newGameShowsBoardAndPanel()
{
    TForma forma;
    forma.NowaGra({"Ala", "Ola", "Ela", "Iza"}, 3, 7, 5);
    QVERIFY(forma.Gra.GraTrwa);
    QCOMPARE(forma.Gra.Gracze.size(), 3u);
    QVERIFY(forma.Img->isEnabled());
    QCOMPARE(forma.Img->picture().size(), QSize(144, 104));
    QCOMPARE(forma.ImGr->picture().size(), QSize(161, 105));

    // The start is the local date and time, in days since 30 December 1899.
    const QDateTime start = QDateTime(QDate(1899, 12, 30), QTime(0, 0), QTimeZone::utc())
                                .addMSecs(qint64(forma.Gra.CzasStartu * 86400000.0));
    const QDateTime local = QDateTime::currentDateTime();
    const qint64 localAsUtc = local.toMSecsSinceEpoch() + local.offsetFromUtc() * 1000;
    QVERIFY(qAbs(start.toMSecsSinceEpoch() - localAsUtc) < 5000);
}

void TestGameWindow::dotGlyph_data()
{
    QTest::addColumn<int>("player");
    QTest::addColumn<int>("capturer");
    QTest::addColumn<QColor>("centre");
    QTest::newRow("a move") << 2 << 0 << QColor(0, 0, 255);
    QTest::newRow("captured by another") << 2 << 1 << QColor(0, 0, 255);
    QTest::newRow("player 1 captured") << 1 << 3 << QColor(0, 0, 0);
    QTest::newRow("player 3 live") << 3 << 0 << QColor(0, 255, 0);
    QTest::newRow("capturer is the owner") << 3 << 3 << QColor(0, 255, 0);
}

void TestGameWindow::dotGlyph()
{
    QFETCH(int, player);
    QFETCH(int, capturer);
    QFETCH(QColor, centre);
    TForma forma;
    forma.NowaGra({"A", "B", "C"}, 3, 5, 5);

    QVERIFY(forma.ZaznaczKropke(std::uint8_t(player), 3, 1, std::uint8_t(capturer)));
    const QImage& board = forma.Img->picture();
    QCOMPARE(board.pixelColor(70, 30), centre);
    // A captured dot shows a white centre next to its cross.
    const bool captured = capturer != 0 && capturer != player;
    QCOMPARE(board.pixelColor(70, 29) == QColor(255, 255, 255), captured);
}

void TestGameWindow::dotOffTheBoardDrawsNothing()
{
    TForma forma;
    forma.NowaGra({"A", "B"}, 2, 3, 3);
    const QImage before = forma.Img->picture().copy();
    QVERIFY(!forma.ZaznaczKropke(1, 3, 0, 0));
    QVERIFY(!forma.ZaznaczKropke(1, -1, 1, 2));
    QCOMPARE(forma.Img->picture(), before);
}

void TestGameWindow::fullBoardRefusesEveryPress()
{
    TForma forma;
    forma.NowaGra({"A", "B"}, 2, 3, 3);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x)
            forma.ImgMouseDown(Qt::LeftButton, {}, 132 + CellSize * x + CellCentre,
                               132 + CellSize * y + CellCentre);
    QVERIFY(forma.Gra.GraTrwa);
    const int rounds = forma.Gra.LiczbaRund;
    forma.ImgMouseDown(Qt::LeftButton, {}, 142, 142);
    QCOMPARE(forma.Gra.LiczbaRund, rounds);
    QVERIFY(forma.Gra.GraTrwa);
}

void TestGameWindow::finalizujSetsTheControls()
{
    TForma forma;
    forma.NowaGra({"A", "B"}, 2, 4, 4);
    forma.UzgodnijPrzyciski(true);
    forma.Finalizuj();
    QVERIFY(!forma.Gra.GraTrwa);
    QVERIFY(!forma.Img->isEnabled());
    QVERIFY(forma.SbNowa->isEnabled());
    QVERIFY(!forma.SbOdmow->isEnabled());
    QVERIFY(!forma.SbPrzerwij->isEnabled());
    // The pictures stay for whoever called: the abort clears them, the result keeps them.
    QCOMPARE(forma.Img->picture().size(), QSize(84, 84));
}

void TestGameWindow::workedExampleShowsItsGlyphs()
{
    TForma forma;
    forma.NowaGra({"Ala", "Olek"}, 2, 5, 5);
    // Player 1 plays (2, 1), (1, 2), (3, 2) and then (2, 3), enclosing player 2's
    // (2, 2); player 2 plays (2, 2), (0, 0) and (4, 4).
    const QPoint moves[] = {{2, 1}, {2, 2}, {1, 2}, {0, 0}, {3, 2}, {4, 4}, {2, 3}};
    for (const QPoint move : moves)
        play(forma, move);
    QCOMPARE(forma.Gra.Gracze[0].Punkty, 10);

    const QImage& board = forma.Img->picture();
    QVERIFY(showsGlyph(board, {2, 2}, 3));
    for (const QPoint p : {QPoint(2, 1), QPoint(1, 2), QPoint(3, 2), QPoint(2, 3)})
        QVERIFY(showsGlyph(board, p, 0));
    QVERIFY(showsGlyph(board, {0, 0}, 2));
    QVERIFY(showsGlyph(board, {4, 4}, 2));
    // The free neighbours keep their grid crossings.
    QCOMPARE(board.pixelColor(50, 90), QColor(166, 202, 240));
}

void TestGameWindow::onePictureSwapPerSearch()
{
    TForma forma;
    setUp(forma, {".. .. .. .. ..",
                  ".. .. 1. .. ..",
                  ".. 1. 2. .. ..",
                  ".. .. 1. .. ..",
                  ".. .. .. .. .."}, 2);
    const qint64 id = forma.Img->picture().cacheKey();
    forma.ZaznaczKropke(1, 3, 2, 0);
    forma.Zdobyl(3, 2);
    // The picture shown is the last search's copy, not the one the move drew on.
    QVERIFY(forma.Img->picture().cacheKey() != id);
    QVERIFY(showsGlyph(forma.Img->picture(), {2, 2}, 3));
    QVERIFY(showsGlyph(forma.Img->picture(), {3, 2}, 0));
}

QTEST_MAIN(TestGameWindow)
#include "tst_gamewindow.moc"
