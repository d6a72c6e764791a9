// Enclosure and capture, each case a small board before and after one move.

#include "BoardText.h"
#include "Pixels.h"
#include "pictures/DotGlyphs.h"

#include <QtTest>

using namespace boardtext;

class TestEnclosure : public QObject {
    Q_OBJECT

private slots:
    void capture_data();
    void capture();
    void workedExample();
    void onePictureSwapPerSearch();
    void dodajDo();
    void dodajOtoczenie_data();
    void dodajOtoczenie();
};

void TestEnclosure::capture_data()
{
    QTest::addColumn<int>("players");
    QTest::addColumn<int>("mover");
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QPoint>("move");
    QTest::addColumn<QStringList>("after");
    QTest::addColumn<QList<int>>("scores");

    QTest::newRow("smallest ring, diagonal gaps hold")
        << 2 << 1
        << QStringList{".. .. .. .. ..",
                       ".. .. 1. .. ..",
                       ".. 1. 2. .. ..",
                       ".. .. 1. .. ..",
                       ".. .. .. .. .."}
        << QPoint(3, 2)
        << QStringList{".. .. .. .. ..",
                       ".. .. 1. .. ..",
                       ".. 1. 21 1. ..",
                       ".. .. 1. .. ..",
                       ".. .. .. .. .."}
        << QList<int>{10, 0};

    QTest::newRow("a ring of free points gives area, no points")
        << 2 << 2
        << QStringList{".. .. .. .. ..",
                       ".. .. 2. .. ..",
                       ".. 2. .. .. ..",
                       ".. .. 2. .. ..",
                       ".. .. .. .. .."}
        << QPoint(3, 2)
        << QStringList{".. .. .. .. ..",
                       ".. .. 2. .. ..",
                       ".. 2. .2 2. ..",
                       ".. .. 2. .. ..",
                       ".. .. .. .. .."}
        << QList<int>{0, 0};

    QTest::newRow("a ring that uses the edge captures nothing")
        << 2 << 1
        << QStringList{"1. 2. 1. .. ..",
                       ".. .. .. .. ..",
                       ".. .. .. .. .."}
        << QPoint(1, 1)
        << QStringList{"1. 2. 1. .. ..",
                       ".. 1. .. .. ..",
                       ".. .. .. .. .."}
        << QList<int>{0, 0};

    QTest::newRow("several opponents in one ring")
        << 3 << 1
        << QStringList{".. .. .. .. .. ..",
                       ".. .. 1. 1. .. ..",
                       ".. 1. 2. 3. 1. ..",
                       ".. .. 1. .. .. ..",
                       ".. .. .. .. .. .."}
        << QPoint(3, 3)
        << QStringList{".. .. .. .. .. ..",
                       ".. .. 1. 1. .. ..",
                       ".. 1. 21 31 1. ..",
                       ".. .. 1. 1. .. ..",
                       ".. .. .. .. .. .."}
        << QList<int>{20, 0, 0};

    QTest::newRow("a larger ring: captives stay, live dots and area are taken")
        << 3 << 3
        << QStringList{".. .. 3. 3. 3. .. ..",
                       ".. 3. .1 1. .. 3. ..",
                       ".. 3. 1. 21 1. 3. ..",
                       ".. 3. .. 1. .. 3. ..",
                       ".. .. 3. .. 3. .. ..",
                       ".. .. .. .. .. .. .."}
        << QPoint(3, 4)
        << QStringList{".. .. 3. 3. 3. .. ..",
                       ".. 3. .3 13 .3 3. ..",
                       ".. 3. 13 21 13 3. ..",
                       ".. 3. .3 13 .3 3. ..",
                       ".. .. 3. 3. 3. .. ..",
                       ".. .. .. .. .. .. .."}
        << QList<int>{0, 0, 40};

    QTest::newRow("the mover's own captured dot stays with its captor")
        << 2 << 1
        << QStringList{".. .. .. .. .. ..",
                       ".. .. 1. 1. .. ..",
                       ".. 1. 12 .. 1. ..",
                       ".. .. 1. .. .. ..",
                       ".. .. .. .. .. .."}
        << QPoint(3, 3)
        << QStringList{".. .. .. .. .. ..",
                       ".. .. 1. 1. .. ..",
                       ".. 1. 12 .1 1. ..",
                       ".. .. 1. 1. .. ..",
                       ".. .. .. .. .. .."}
        << QList<int>{0, 0};

    QTest::newRow("the mover's captured dot is no wall")
        << 2 << 1
        << QStringList{".. .. .. .. ..",
                       ".. .. 1. .. ..",
                       ".. 1. 2. 12 ..",
                       ".. .. .. .. ..",
                       ".. .. .. .. .."}
        << QPoint(2, 3)
        << QStringList{".. .. .. .. ..",
                       ".. .. 1. .. ..",
                       ".. 1. 2. 12 ..",
                       ".. .. 1. .. ..",
                       ".. .. .. .. .."}
        << QList<int>{0, 0};

    QTest::newRow("other players' dots are no wall")
        << 3 << 1
        << QStringList{".. .. .. .. ..",
                       ".. .. 1. .. ..",
                       ".. 1. 2. 3. ..",
                       ".. .. .. .. ..",
                       ".. .. .. .. .."}
        << QPoint(2, 3)
        << QStringList{".. .. .. .. ..",
                       ".. .. 1. .. ..",
                       ".. 1. 2. 3. ..",
                       ".. .. 1. .. ..",
                       ".. .. .. .. .."}
        << QList<int>{0, 0, 0};

    QTest::newRow("another player's area becomes the mover's")
        << 2 << 1
        << QStringList{".. .. .. .. ..",
                       ".. .. 1. .. ..",
                       ".. 1. .2 .. ..",
                       ".. .. 1. .. ..",
                       ".. .. .. .. .."}
        << QPoint(3, 2)
        << QStringList{".. .. .. .. ..",
                       ".. .. 1. .. ..",
                       ".. 1. .1 1. ..",
                       ".. .. 1. .. ..",
                       ".. .. .. .. .."}
        << QList<int>{0, 0};

    QTest::newRow("the mover's live dot divides a ring")
        << 2 << 1
        << QStringList{".. .. .. .. .. .. ..",
                       ".. .. 1. 1. 1. .. ..",
                       ".. 1. .. 1. 2. .. ..",
                       ".. .. 1. 1. 1. .. ..",
                       ".. .. .. .. .. .. .."}
        << QPoint(5, 2)
        << QStringList{".. .. .. .. .. .. ..",
                       ".. .. 1. 1. 1. .. ..",
                       ".. 1. .. 1. 21 1. ..",
                       ".. .. 1. 1. 1. .. ..",
                       ".. .. .. .. .. .. .."}
        << QList<int>{10, 0};

    QTest::newRow("one move closes two regions")
        << 2 << 1
        << QStringList{".. .. .. .. ..",
                       ".. 1. .. 1. ..",
                       "1. 2. .. 2. 1.",
                       ".. 1. .. 1. ..",
                       ".. .. .. .. .."}
        << QPoint(2, 2)
        << QStringList{".. .. .. .. ..",
                       ".. 1. .. 1. ..",
                       "1. 21 1. 21 1.",
                       ".. 1. .. 1. ..",
                       ".. .. .. .. .."}
        << QList<int>{20, 0};

    QTest::newRow("a move on the edge")
        << 2 << 1
        << QStringList{".. .. .. ..",
                       ".. 1. .. ..",
                       ".. 2. 1. ..",
                       ".. 1. .. ..",
                       ".. .. .. .."}
        << QPoint(0, 2)
        << QStringList{".. .. .. ..",
                       ".. 1. .. ..",
                       "1. 21 1. ..",
                       ".. 1. .. ..",
                       ".. .. .. .."}
        << QList<int>{10, 0};

    QTest::newRow("a move in the corner")
        << 2 << 1
        << QStringList{".. 2. ..",
                       "2. 2. ..",
                       ".. .. .."}
        << QPoint(0, 0)
        << QStringList{"1. 2. ..",
                       "2. 2. ..",
                       ".. .. .."}
        << QList<int>{0, 0};

    QTest::newRow("two neighbours in one region: captured and scored once")
        << 2 << 1
        << QStringList{".. 1. 1. .. ..",
                       "1. 2. 2. 1. ..",
                       ".. .. 2. 1. ..",
                       ".. .. 1. .. ..",
                       ".. .. .. .. .."}
        << QPoint(1, 2)
        << QStringList{".. 1. 1. .. ..",
                       "1. 21 21 1. ..",
                       ".. 1. 21 1. ..",
                       ".. .. 1. .. ..",
                       ".. .. .. .. .."}
        << QList<int>{30, 0};
}

void TestEnclosure::capture()
{
    QFETCH(int, players);
    QFETCH(int, mover);
    QFETCH(QStringList, before);
    QFETCH(QPoint, move);
    QFETCH(QStringList, after);
    QFETCH(QList<int>, scores);

    TForma forma;
    setUp(forma, before, players, mover);
    play(forma, move);

    QCOMPARE(text(forma), after);
    for (int k = 0; k < players; ++k)
        QCOMPARE(forma.Gracze[k].Punkty, scores[k]);
    // A capture gives no extra move.
    QCOMPARE(int(forma.Aktualny), mover % players + 1);
}

namespace {

// Glyph `index` lies on point `p` of the board picture, disc pixel for disc pixel.
bool showsGlyph(const QImage& board, QPoint p, int index)
{
    return pixels::showsGlyph(board, glyphTopLeft(p), index);
}

} // namespace

void TestEnclosure::workedExample()
{
    TForma forma;
    forma.NowaGra({"Ala", "Olek"}, 2, 5, 5);
    // Player 1 plays (2, 1), (1, 2), (3, 2); player 2 (2, 2) and then elsewhere.
    const QPoint moves[] = {{2, 1}, {2, 2}, {1, 2}, {0, 0}, {3, 2}, {4, 4}};
    for (const QPoint move : moves)
        play(forma, move);
    QCOMPARE(int(forma.Aktualny), 1);
    QCOMPARE(forma.LiczbaRund, 3);

    play(forma, {2, 3});
    QCOMPARE(text(forma), (QStringList{"2. .. .. .. ..",
                                       ".. .. 1. .. ..",
                                       ".. 1. 21 1. ..",
                                       ".. .. 1. .. ..",
                                       ".. .. .. .. 2."}));
    QCOMPARE(forma.Gracze[0].Punkty, 10);
    QCOMPARE(forma.Gracze[1].Punkty, 0);
    QCOMPARE(int(forma.Aktualny), 2);

    const QImage& board = forma.Img->picture();
    QVERIFY(showsGlyph(board, {2, 2}, 3));
    for (const QPoint p : {QPoint(2, 1), QPoint(1, 2), QPoint(3, 2), QPoint(2, 3)})
        QVERIFY(showsGlyph(board, p, 0));
    QVERIFY(showsGlyph(board, {0, 0}, 2));
    QVERIFY(showsGlyph(board, {4, 4}, 2));
    // The free neighbours keep their grid crossings.
    QCOMPARE(board.pixelColor(50, 90), QColor(166, 202, 240));
}

void TestEnclosure::onePictureSwapPerSearch()
{
    TForma forma;
    setUp(forma, {".. .. .. .. ..",
                  ".. .. 1. .. ..",
                  ".. 1. 2. .. ..",
                  ".. .. 1. .. ..",
                  ".. .. .. .. .."}, 2);
    const QImage before = forma.Img->picture();
    const qint64 id = before.cacheKey();
    forma.ZaznaczKropke(1, 3, 2, 0, forma.Img->picture());
    forma.Zdobyl(3, 2);
    // The picture shown is the last search's copy, not the one the move drew on.
    QVERIFY(forma.Img->picture().cacheKey() != id);
    QVERIFY(showsGlyph(forma.Img->picture(), {2, 2}, 3));
    QVERIFY(showsGlyph(forma.Img->picture(), {3, 2}, 0));
}

void TestEnclosure::dodajDo()
{
    TForma forma;
    forma.NowaGra({"A", "B"}, 2, 3, 3);
    TListaPunktow lista;
    QVERIFY(forma.DodajDo(1, 1, lista));
    QVERIFY(forma.DodajDo(2, 1, lista));
    QVERIFY(forma.DodajDo(1, 1, lista));
    QVERIFY(!forma.DodajDo(3, 1, lista));
    QVERIFY(!forma.DodajDo(1, -1, lista));
    QCOMPARE(int(lista.Licznik), 2);
    QCOMPARE(lista.Elementy[0], QPoint(1, 1));
    QCOMPARE(lista.Elementy[1], QPoint(2, 1));
}

void TestEnclosure::dodajOtoczenie_data()
{
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<bool>("inside");
    QTest::addColumn<QList<QPoint>>("added");
    QTest::newRow("inside: left, right, up, down")
        << QPoint(1, 1) << true << QList<QPoint>{{0, 1}, {2, 1}, {1, 0}, {1, 2}};
    QTest::newRow("left edge: the rest still added")
        << QPoint(0, 1) << false << QList<QPoint>{{1, 1}, {0, 0}, {0, 2}};
    QTest::newRow("corner") << QPoint(2, 2) << false << QList<QPoint>{{1, 2}, {2, 1}};
}

void TestEnclosure::dodajOtoczenie()
{
    QFETCH(QPoint, point);
    QFETCH(bool, inside);
    QFETCH(QList<QPoint>, added);
    TForma forma;
    forma.NowaGra({"A", "B"}, 2, 3, 3);
    TListaPunktow lista;
    QCOMPARE(forma.DodajOtoczenie(point, lista), inside);
    QCOMPARE(QList<QPoint>(lista.Elementy.begin(), lista.Elementy.begin() + lista.Licznik), added);
}

QTEST_MAIN(TestEnclosure)
#include "tst_enclosure.moc"
