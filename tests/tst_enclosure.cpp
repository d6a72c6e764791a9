// Enclosure and capture, each case a small board before and after one move, played
// on the game itself.

#include "BoardText.h"

#include <QtTest>
#include <algorithm>

using namespace boardtext;

// Qt Test slots for enclosure and capture: the _data slots fill tables that QtTest feeds row by
// row into the slot of the same name without the suffix.
class TestEnclosure : public QObject {
    Q_OBJECT

private slots:
    void capture_data();
    void capture();
    void workedExample();
    void dodajDo();
    void dodajOtoczenie_data();
    void dodajOtoczenie();
};

// In each row, the first character of a board cell is the dot's owner or '.', and the second is
// the player whose enclosure holds the point. Points are QPoint(column, row), and each captured
// live dot is worth 10.
void TestEnclosure::capture_data()
{
    QTest::addColumn<int>("players");
    QTest::addColumn<int>("mover");
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QPoint>("move");
    QTest::addColumn<QStringList>("after");
    QTest::addColumn<QList<int>>("scores");

    // Player 1 closes the ring around (2,2) with a dot at (3,2). The dot becomes "21" and scores
    // 10, although the ring's diagonal corners are empty.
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

    // The ring encloses only the free point (2,2), which becomes ".2". The score stays 0 because
    // no dot was taken.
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

    // Player 2's dot at (1,0) is bounded by player 1 on three sides and by the top edge, so it is
    // not captured.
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

    // Dots of players 2 and 3 share one ring, and both go to player 1: 2 × 10 = 20.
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

    // Player 3 closes around player 1's group. Its four live dots score 4 × 10 = 40. The already
    // captured "21" keeps its captor, and the free points change from area 1 to area 3.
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

    // The region reached from the move holds player 1's own dot "12", which stays with player 2.
    // Only the free point (3,2) becomes ".1", so the score is 0.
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

    // Player 1's dot "12" at (3,2) does not bound the region, so player 2's dot at (2,2) is not
    // enclosed by the move at (2,3).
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

    // Player 3's dot at (3,2) does not bound player 1's ring, so nothing is captured.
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

    // A free point already in player 2's area (".2") becomes player 1's (".1"). It scores nothing
    // because it holds no dot.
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

    // The enclosure taking (4,2) is bounded by player 1's live dot at (3,2). The empty point (2,2)
    // beyond it stays "..", and the score is 10.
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

    // The move at (2,2) closes the regions around (1,2) and (3,2) at once: 10 + 10 = 20.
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

    // The move sits on the left edge at (0,2) and still closes a full ring around (1,2).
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

    // Player 1's dot at (0,0) lies boxed in by player 2's dots and two edges. The move only places
    // it: nothing is captured or marked.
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

    // The move at (1,2) touches two of player 2's dots in one region, (1,1) and (2,2). The whole
    // region of three dots is scored once, 3 × 10 = 30, not per neighbour.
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

    TGra gra;
    setUp(gra, before, players, mover);
    // The round count is read before the move so the increase can be checked afterwards.
    const std::int32_t rounds = gra.LiczbaRund;
    const TZmiana zmiana = play(gra, move);

    QCOMPARE(text(gra), after);
    // The scores list is indexed from 0, while player numbers start at 1.
    for (int k = 0; k < players; ++k)
        QCOMPARE(gra.Gracze[k].Punkty, scores[k]);
    // A capture gives no extra move.
    QCOMPARE(int(gra.Aktualny), mover % players + 1);
    // The round count rises only when the last player moves. For example, mover 3 of 3 gives
    // rounds + 1, and mover 1 of 3 leaves it unchanged.
    QCOMPARE(gra.LiczbaRund, rounds + (mover == players ? 1 : 0));

    // What changed for the eye: the new dot, then every dot whose glyph the move
    // changed, each once; the panel only when somebody scored.
    QList<QPoint> changed;
    // Builds the expected report in row-major order. It keeps only cells that hold a dot after the
    // move and whose two-character text changed. Free points whose area changed, such as ".2" to
    // ".1", are not expected.
    for (int y = 0; y < before.size(); ++y) {
        const QStringList was = before[y].split(u' '), is = after[y].split(u' ');
        for (int x = 0; x < was.size(); ++x)
            if (is[x][0] != u'.' && was[x] != is[x])
                changed << QPoint(x, y);
    }
    // The new dot must come first in the report, and this is checked before sorting reorders it.
    QCOMPARE(zmiana.Kropki.front(), move);
    QList<QPoint> reported(zmiana.Kropki.begin(), zmiana.Kropki.end());
    // The comparator orders points by row, then column, matching the order of the loop that built
    // the expected list.
    const auto byPosition = [](QPoint a, QPoint b) { return std::pair(a.y(), a.x()) < std::pair(b.y(), b.x()); };
    std::sort(reported.begin(), reported.end(), byPosition);
    QCOMPARE(reported, changed);
    // The panel is reported only when some score is nonzero; for example, {10, 0} differs from the
    // all-zero list {0, 0}.
    QCOMPARE(zmiana.Panel, scores != QList<int>(players, 0));
}

// Plays a capture by hand, step by step, through the lower-level calls and checks each call's
// result.
void TestEnclosure::workedExample()
{
    TGra gra;
    // The board is 5 × 5, as the final text shows.
    gra.NowaGra({"Ala", "Olek"}, 2, 5, 5, 0);
    // Player 1 plays (2, 1), (1, 2), (3, 2); player 2 (2, 2) and then elsewhere.
    const QPoint moves[] = {{2, 1}, {2, 2}, {1, 2}, {0, 0}, {3, 2}, {4, 4}};
    // Six moves alternate players, so three full rounds pass and play returns to player 1.
    for (const QPoint move : moves)
        play(gra, move);
    QCOMPARE(int(gra.Aktualny), 1);
    QCOMPARE(gra.LiczbaRund, 3);

    // Above: the capture; below, right and left: three searches that find breath.
    TZmiana kropka;
    // Places player 1's dot at (2,3), the last gap below player 2's dot at (2,2).
    QVERIFY(gra.ZaznaczKropke(1, 2, 3, 0, kropka));
    const std::vector<TZmiana> przeszukania = gra.Zdobyl(2, 3);
    // One search per neighbour of (2,3): only the first finds the enclosed dot (2,2) and needs the
    // panel.
    QCOMPARE(przeszukania.size(), 4u);
    QCOMPARE(przeszukania[0].Kropki, std::vector<QPoint>{QPoint(2, 2)});
    QVERIFY(przeszukania[0].Panel);
    for (int i = 1; i < 4; ++i)
        QVERIFY(przeszukania[i].Kropki.empty() && !przeszukania[i].Panel);
    // The turn is passed explicitly after the capture, so player 2 moves next.
    gra.NastepnyGracz();

    QCOMPARE(text(gra), (QStringList{"2. .. .. .. ..",
                                     ".. .. 1. .. ..",
                                     ".. 1. 21 1. ..",
                                     ".. .. 1. .. ..",
                                     ".. .. .. .. 2."}));
    QCOMPARE(gra.Gracze[0].Punkty, 10);
    QCOMPARE(gra.Gracze[1].Punkty, 0);
    QCOMPARE(int(gra.Aktualny), 2);
}

// The board is 3 × 3, so x = 3 and y = -1 both lie outside it.
void TestEnclosure::dodajDo()
{
    TGra gra;
    gra.NowaGra({"A", "B"}, 2, 3, 3, 0);
    TListaPunktow lista;
    QVERIFY(gra.DodajDo(1, 1, lista));
    QVERIFY(gra.DodajDo(2, 1, lista));
    // Adding (1,1) again still returns true but stores nothing, which is why the count below stays
    // 2.
    QVERIFY(gra.DodajDo(1, 1, lista));
    QVERIFY(!gra.DodajDo(3, 1, lista));
    QVERIFY(!gra.DodajDo(1, -1, lista));
    QCOMPARE(int(lista.Licznik), 2);
    QCOMPARE(lista.Elementy[0], QPoint(1, 1));
    QCOMPARE(lista.Elementy[1], QPoint(2, 1));
}

// Neighbours are added in the order left, right, up, down, and only those on the board are added.
void TestEnclosure::dodajOtoczenie_data()
{
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<bool>("inside");
    QTest::addColumn<QList<QPoint>>("added");
    // On the 3 × 3 board, only the centre point has all four neighbours, so it is the only one
    // that returns true.
    QTest::newRow("inside: left, right, up, down")
        << QPoint(1, 1) << true << QList<QPoint>{{0, 1}, {2, 1}, {1, 0}, {1, 2}};
    QTest::newRow("left edge: the rest still added")
        << QPoint(0, 1) << false << QList<QPoint>{{1, 1}, {0, 0}, {0, 2}};
    // At the corner (2,2), only the left neighbour (1,2) and the upper neighbour (2,1) exist.
    QTest::newRow("corner") << QPoint(2, 2) << false << QList<QPoint>{{1, 2}, {2, 1}};
}

void TestEnclosure::dodajOtoczenie()
{
    QFETCH(QPoint, point);
    QFETCH(bool, inside);
    QFETCH(QList<QPoint>, added);
    TGra gra;
    gra.NowaGra({"A", "B"}, 2, 3, 3, 0);
    TListaPunktow lista;
    QCOMPARE(gra.DodajOtoczenie(point, lista), inside);
    // Only the first Licznik entries of Elementy are compared, since the count, not the container
    // size, marks the filled part.
    QCOMPARE(QList<QPoint>(lista.Elementy.begin(), lista.Elementy.begin() + lista.Licznik), added);
}

QTEST_MAIN(TestEnclosure)
#include "tst_enclosure.moc"
