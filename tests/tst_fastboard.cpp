// The computer's fast board against the rules themselves: random games played on both
// at once, compared after every move, and the boards where the fast board's short
// cuts are most likely to go wrong.

#include "BoardText.h"
#include "computer/SzybkaPlansza.h"

#include <QRandomGenerator>
#include <QtTest>

using namespace boardtext;

namespace {

// Where the fast board differs from the game, or empty.
QString difference(const TGra& gra, const TSzybkaPlansza& szybka)
{
    const int w = int(gra.Plansza.size()), h = int(gra.Plansza[0].size());
    if (szybka.Szerokosc() != w || szybka.Wysokosc() != h)
        return "the size";
    int free = 0;
    for (int x = 0; x < w; ++x) {
        for (int y = 0; y < h; ++y) {
            if (szybka.PlanszaZ(x, y) != gra.Plansza[x][y])
                return QString("the dot at (%1, %2)").arg(x).arg(y);
            if (szybka.ObszarZ(x, y) != gra.Obszar[x][y])
                return QString("the area at (%1, %2)").arg(x).arg(y);
            const bool isFree = gra.Plansza[x][y] == 0 && gra.Obszar[x][y] == 0;
            free += isFree;
            if (szybka.Wolne().Test(Indeks(x, y)) != isFree)
                return QString("whether (%1, %2) is free").arg(x).arg(y);
        }
    }
    if (szybka.IleWolnych() != free)
        return "the number of free points";
    for (int n = 0; n < szybka.IleWolnych(); ++n)
        if (!szybka.Wolne().Test(szybka.WolnyNr(n)))
            return "the list of free points";
    for (int k = 1; k <= int(gra.Gracze.size()); ++k)
        if (szybka.Punkty(k) != gra.Gracze[k - 1].Punkty)
            return QString("player %1's score").arg(k);
    if (szybka.Aktualny() != gra.Aktualny)
        return "the player to move";
    if (szybka.LiczbaRund() != gra.LiczbaRund)
        return "the rounds";
    return {};
}

QList<QPoint> freePoints(const TGra& gra)
{
    QList<QPoint> free;
    for (int x = 0; x < int(gra.Plansza.size()); ++x)
        for (int y = 0; y < int(gra.Plansza[0].size()); ++y)
            if (gra.Plansza[x][y] == 0 && gra.Obszar[x][y] == 0)
                free << QPoint(x, y);
    return free;
}

// A random free point; half the time, where there is one, one next to the mover's
// own live dots, so that rings close far more often than in uniform play.
QPoint randomMove(const TGra& gra, QRandomGenerator& random)
{
    const QList<QPoint> free = freePoints(gra);
    if (random.bounded(2) == 0) {
        QList<QPoint> near;
        const int w = int(gra.Plansza.size()), h = int(gra.Plansza[0].size());
        for (const QPoint p : free) {
            for (int dx = -1; dx <= 1; ++dx) {
                for (int dy = -1; dy <= 1; ++dy) {
                    const int x = p.x() + dx, y = p.y() + dy;
                    if (x >= 0 && y >= 0 && x < w && y < h && gra.Plansza[x][y] == gra.Aktualny
                        && gra.Obszar[x][y] == 0) {
                        near << p;
                        dx = dy = 2;
                    }
                }
            }
        }
        if (!near.isEmpty())
            return near[random.bounded(int(near.size()))];
    }
    return free[random.bounded(int(free.size()))];
}

} // namespace

class TestFastBoard : public QObject {
    Q_OBJECT

private slots:
    void randomGames_data();
    void randomGames();
    void boards_data();
    void boards();
};

void TestFastBoard::randomGames_data()
{
    QTest::addColumn<int>("players");
    QTest::addColumn<int>("w");
    QTest::addColumn<int>("h");
    QTest::addColumn<quint32>("firstSeed");
    QTest::addColumn<int>("games");

    // Every size from 3 to 15 each way, with each number of players, and many games on
    // the largest board and the thinnest ones.
    for (int players = 2; players <= 4; ++players) {
        for (int w = 3; w <= 15; ++w)
            for (int h = 3; h <= 15; ++h)
                QTest::newRow(qPrintable(QString("%1 players, %2 x %3").arg(players).arg(w).arg(h)))
                    << players << w << h << quint32(1000 * w + h) << 4;
        for (const QSize size : {QSize(15, 15), QSize(15, 3), QSize(3, 15)})
            QTest::newRow(qPrintable(QString("%1 players, %2 x %3, many").arg(players).arg(size.width()).arg(size.height())))
                << players << size.width() << size.height() << quint32(77 + players) << 60;
    }
}

void TestFastBoard::randomGames()
{
    QFETCH(int, players);
    QFETCH(int, w);
    QFETCH(int, h);
    QFETCH(quint32, firstSeed);
    QFETCH(int, games);

    for (int game = 0; game < games; ++game) {
        QRandomGenerator random(firstSeed + quint32(game) * 7919u + quint32(players));
        TGra gra;
        gra.NowaGra(names, players, w, h, 0);
        TSzybkaPlansza szybka(w, h, players);
        for (int move = 0; szybka.IleWolnych() > 0; ++move) {
            const QPoint point = randomMove(gra, random);
            play(gra, point);
            szybka.Zagraj(Indeks(point.x(), point.y()));
            const QString fault = difference(gra, szybka);
            if (!fault.isEmpty())
                QFAIL(qPrintable(QString("game %1, move %2 on (%3, %4): %5 differs")
                                     .arg(game).arg(move).arg(point.x()).arg(point.y()).arg(fault)));
            // A board read from the game at any point goes on as the one played there.
            if (move % 37 == 5) {
                szybka = TSzybkaPlansza(gra);
                const QString readFault = difference(gra, szybka);
                if (!readFault.isEmpty())
                    QFAIL(qPrintable(QString("game %1, read after move %2: %3 differs").arg(game).arg(move).arg(readFault)));
            }
        }
        QCOMPARE(int(freePoints(gra).size()), 0);
    }
}

void TestFastBoard::boards_data()
{
    QTest::addColumn<int>("players");
    QTest::addColumn<int>("mover");
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QList<QPoint>>("moves");

    // Player 1 closes the ring at (3, 5) next to its own captured dot, from which the
    // rules start no search: the ring stays open. Its later dot inside, touching none
    // of its own but the ring, captures then.
    QTest::newRow("ring closed by a captured dot, captured later")
        << 2 << 1
        << QStringList{".. .. .. .. .. .. ..",
                       ".. 1. 1. 1. 1. 1. ..",
                       ".. 1. .. 2. .. 1. ..",
                       ".. 1. .. .. .. 1. ..",
                       ".. 1. 1. 12 1. 1. ..",
                       ".. .. .. .. .. .. ..",
                       ".. .. .. .. .. .. .."}
        << QList<QPoint>{{3, 5}, {0, 0}, {2, 3}, {6, 6}};

    // The same pocket, present on the board that is read, the ring already closed.
    QTest::newRow("pocket on the board read")
        << 2 << 1
        << QStringList{".. .. .. .. .. .. ..",
                       ".. 1. 1. 1. 1. 1. ..",
                       ".. 1. .. 2. .. 1. ..",
                       ".. 1. .. .. .. 1. ..",
                       ".. 1. 1. 12 1. 1. ..",
                       ".. .. .. 1. .. .. ..",
                       ".. .. .. .. .. .. .."}
        << QList<QPoint>{{4, 3}, {0, 0}};

    // The dot closes two rings at once, above and below, one with a captive.
    QTest::newRow("two rings at once")
        << 2 << 1
        << QStringList{".. .. .. .. ..",
                       ".. .. 1. .. ..",
                       ".. 1. 2. 1. ..",
                       ".. 1. .. 1. ..",
                       ".. 1. .. 1. ..",
                       ".. .. 1. .. .."}
        << QList<QPoint>{{2, 3}};

    // Diagonal walls only on the ring: one run, no search needed, none made.
    QTest::newRow("diagonal ring, one run")
        << 2 << 1
        << QStringList{".. .. .. .. ..",
                       ".. 1. .. 1. ..",
                       ".. .. .. .. ..",
                       ".. 1. .. 1. ..",
                       ".. .. .. .. .."}
        << QList<QPoint>{{2, 2}, {2, 1}, {1, 2}, {2, 3}, {3, 2}};

    // A ring of player 2 around player 1's area and captives: the area changes hands,
    // the captives stay player 1's.
    QTest::newRow("enclosing another player's enclosure")
        << 2 << 2
        << QStringList{".. .. 2. 2. 2. .. ..",
                       ".. 2. .. 1. .. 2. ..",
                       "2. .. 1. .1 1. .. 2.",
                       "2. .. 1. 21 1. .. 2.",
                       ".. 2. .. 1. .. 2. ..",
                       ".. .. 2. .. 2. .. .."}
        << QList<QPoint>{{3, 5}};

    // On the edge of a 15 x 3 board: the edge never closes a ring.
    QTest::newRow("thin board, edge")
        << 3 << 3
        << QStringList{"3. 1. 3. .. .. .. .. .. .. .. .. .. .. .. ..",
                       ".. .. .. .. .. .. .. .. .. .. .. .. .. 3. 1.",
                       ".. .. .. .. .. .. .. .. .. .. .. .. 3. .. 3."}
        << QList<QPoint>{{1, 1}, {0, 1}, {1, 2}, {14, 0}, {12, 1}};
}

void TestFastBoard::boards()
{
    QFETCH(int, players);
    QFETCH(int, mover);
    QFETCH(QStringList, before);
    QFETCH(QList<QPoint>, moves);

    TGra gra;
    setUp(gra, before, players, mover);
    TSzybkaPlansza szybka(gra);
    QCOMPARE(difference(gra, szybka), QString());
    for (const QPoint move : moves) {
        QVERIFY(freePoints(gra).contains(move));
        play(gra, move);
        szybka.Zagraj(Indeks(move.x(), move.y()));
        QVERIFY2(difference(gra, szybka).isEmpty(),
                 qPrintable(QString("after (%1, %2): %3\n%4").arg(move.x()).arg(move.y())
                                .arg(difference(gra, szybka), text(gra).join(u'\n'))));
    }
}

QTEST_GUILESS_MAIN(TestFastBoard)
#include "tst_fastboard.moc"
