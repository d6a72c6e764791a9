// Random games, played with seeded generators to the full board, checked after
// every move against the rules' invariants.

#include "BoardPresses.h"
#include "Invariants.h"

#include <QRandomGenerator>
#include <QtTest>

using namespace invariants;

class TestProperties : public QObject {
    Q_OBJECT

private slots:
    void randomGames_data();
    void randomGames();
};

void TestProperties::randomGames_data()
{
    QTest::addColumn<quint32>("seed");
    for (quint32 seed = 1; seed <= 120; ++seed)
        QTest::newRow(qPrintable(QString("seed %1").arg(seed))) << seed;
}

void TestProperties::randomGames()
{
    QFETCH(quint32, seed);
    QRandomGenerator random(seed);
    const int players = random.bounded(2, 5);
    const int w = random.bounded(3, 16), h = random.bounded(3, 16);

    TForma forma;
    forma.NowaGra({"A", "B", "C", "D"}, players, w, h);
    for (int move = 0;; ++move) {
        std::vector<QPoint> free;
        for (int x = 0; x < w; ++x)
            for (int y = 0; y < h; ++y)
                if (isFree(forma, x, y))
                    free.push_back({x, y});
        if (free.empty())
            break;

        const Snapshot before = snapshot(forma);
        const std::uint8_t mover = forma.Gra.Aktualny;
        const QPoint point = free[random.bounded(int(free.size()))];
        boardtext::play(forma, point);

        QCOMPARE(int(forma.Gra.Plansza[point.x()][point.y()]), int(mover));
        QCOMPARE(int(forma.Gra.Aktualny), mover % players + 1);
        const QString fault = checkInvariants(forma, before, false);
        QVERIFY2(fault.isEmpty(), qPrintable(QString("move %1 at %2: %3")
                                                  .arg(move).arg(where(point.x(), point.y()), fault)));
    }
    const Snapshot end = snapshot(forma);
    const QString fault = checkInvariants(forma, end, true);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
    QVERIFY(forma.Gra.GraTrwa);
}

QTEST_MAIN(TestProperties)
#include "tst_properties.moc"
