// Random games, played on the rules alone with seeded generators to the full board,
// checked after every move against the rules' invariants. The board picture is drawn
// from what each move reports it changed, as the main window draws it: a point whose
// glyph changed and was left out of the report shows as a wrong glyph.

#include "BoardText.h"
#include "Invariants.h"
#include "pictures/Board.h"
#include "pictures/DotGlyphs.h"
#include "pictures/GlyphList.h"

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

    TGra gra;
    gra.NowaGra({"A", "B", "C", "D"}, players, w, h, 0);
    QImage board = boardPicture(w, h, false);
    const GlyphList glyphs;
    for (int move = 0;; ++move) {
        std::vector<QPoint> free;
        for (int x = 0; x < w; ++x)
            for (int y = 0; y < h; ++y)
                if (isFree(gra, x, y))
                    free.push_back({x, y});
        if (free.empty())
            break;

        const Snapshot before = snapshot(gra);
        const std::uint8_t mover = gra.Aktualny;
        const QPoint point = free[random.bounded(int(free.size()))];
        for (const QPoint changed : boardtext::play(gra, point).Kropki)
            drawDot(board, glyphs, changed, glyphIndex(gra.PlanszaZ(changed), gra.ObszarZ(changed)));

        QCOMPARE(int(gra.Plansza[point.x()][point.y()]), int(mover));
        QCOMPARE(int(gra.Aktualny), mover % players + 1);
        const QString fault = checkInvariants(gra, board, before, false);
        QVERIFY2(fault.isEmpty(), qPrintable(QString("move %1 at %2: %3")
                                                  .arg(move).arg(where(point.x(), point.y()), fault)));
    }
    const Snapshot end = snapshot(gra);
    const QString fault = checkInvariants(gra, board, end, true);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
    QVERIFY(gra.GraTrwa);
}

QTEST_MAIN(TestProperties)
#include "tst_properties.moc"
