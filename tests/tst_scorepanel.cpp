// The score panel: bands, bold player to move, right-aligned scores and bars.

#include "Pixels.h"
#include "TextInk.h"
#include "pictures/Fonts.h"
#include "pictures/PlayerColours.h"
#include "pictures/TextCell.h"
#include "ui/ImageControl.h"
#include "ui/Unit1.h"

#include <QLineEdit>
#include <QtTest>

namespace {

const QColor white(255, 255, 255), shadow(255, 254, 255);

// Columns of row `y` that hold `colour`.
QList<int> columnsOf(const QImage& panel, int y, const QColor& colour)
{
    QList<int> columns;
    for (int x = 0; x < panel.width(); ++x)
        if (panel.pixelColor(x, y) == colour)
            columns << x;
    return columns;
}

// The rightmost column holding `colour` within rows [top, bottom) and columns [left, 161).
int rightmost(const QImage& panel, int left, int top, int bottom, const QColor& colour)
{
    int found = -1;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < panel.width(); ++x)
            if (panel.pixelColor(x, y) == colour)
                found = std::max(found, x);
    return found;
}

// The rows that hold anything but white in `area`, as (first, last); (0, -1) if none.
QPair<int, int> inkRows(const QImage& picture, QRect area)
{
    int first = 0, last = -1;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (picture.pixelColor(x, y) != white) {
                if (last < first)
                    first = y;
                last = y;
                break;
            }
        }
    }
    return {first, last};
}

} // namespace

class TestScorePanel : public QObject {
    Q_OBJECT

private slots:
    void sizeAndPlacement_data();
    void sizeAndPlacement();
    void bars_data();
    void bars();
    void boldBandFollowsTheTurn();
    void scoresEndAtColumn141_data();
    void scoresEndAtColumn141();
    void namesAreDrawnAsTyped();
    void namesStayInTheirBands_data();
    void namesStayInTheirBands();
    void namesShowAsTheEditShowsThem_data();
    void namesShowAsTheEditShowsThem();
    void emptyWithoutPlayers();
    void whiteWithoutAGame();
};

void TestScorePanel::sizeAndPlacement_data()
{
    QTest::addColumn<int>("players");
    QTest::addColumn<int>("top");
    QTest::newRow("two") << 2 << 41;
    QTest::newRow("three") << 3 << 23;
    QTest::newRow("four") << 4 << 6;
}

void TestScorePanel::sizeAndPlacement()
{
    QFETCH(int, players);
    QFETCH(int, top);
    TForma forma;
    forma.NowaGra({"A", "B", "C", "D"}, players, 5, 5);
    QCOMPARE(forma.ImGr->picture().size(), QSize(161, 35 * players));
    QCOMPARE(forma.ImGr->pictureOffset(), QPoint(0, top));
    QVERIFY(!forma.ImGr->isEnabled());
}

void TestScorePanel::bars_data()
{
    QTest::addColumn<int>("score");
    QTest::addColumn<QList<int>>("lengths");
    QTest::newRow("0") << 0 << QList<int>{0, 0, 0};
    QTest::newRow("10") << 10 << QList<int>{10, 0, 0};
    QTest::newRow("140") << 140 << QList<int>{140, 0, 0};
    QTest::newRow("150") << 150 << QList<int>{140, 10, 0};
    QTest::newRow("420") << 420 << QList<int>{140, 140, 140};
    QTest::newRow("430") << 430 << QList<int>{140, 140, 140};
}

void TestScorePanel::bars()
{
    QFETCH(int, score);
    QFETCH(QList<int>, lengths);
    TForma forma;
    forma.NowaGra({"A", "B"}, 2, 5, 5);
    forma.Gracze[1].Punkty = score;
    forma.Updatuj();
    const QImage& panel = forma.ImGr->picture();

    // Player 2's band starts at row 35; its bar lines are 2 pixels thick, on rows
    // 35 + 20, 24, 28 and the row above each.
    for (int j = 0; j < 3; ++j) {
        QList<int> expected;
        for (int x = 10; x < 10 + lengths[j]; ++x)
            expected << x;
        for (int row : {35 + 20 + 4 * j - 1, 35 + 20 + 4 * j})
            QCOMPARE(columnsOf(panel, row, KoloryGraczy[1]), expected);
    }
    for (int row : {35 + 18, 35 + 21, 35 + 22, 35 + 25, 35 + 26, 35 + 29, 35 + 30})
        QVERIFY(columnsOf(panel, row, KoloryGraczy[1]).isEmpty());
}

void TestScorePanel::boldBandFollowsTheTurn()
{
    TForma forma;
    forma.NowaGra({"Name", "Name"}, 2, 5, 5);
    const QRect name0(0, 0, 100, 18), name1(0, 35, 100, 18);
    auto ink = [&](QRect area, int player) {
        return pixels::countOf(forma.ImGr->picture(), area, KoloryGraczy[player]);
    };
    QVERIFY(ink(name0, 0) > ink(name1, 1));
    forma.NastepnyGracz();
    QVERIFY(ink(name0, 0) < ink(name1, 1));
    forma.NastepnyGracz();
    QVERIFY(ink(name0, 0) > ink(name1, 1));
}

void TestScorePanel::scoresEndAtColumn141_data()
{
    QTest::addColumn<int>("score");
    QTest::addColumn<int>("band");
    QTest::newRow("10 bold") << 10 << 0;
    QTest::newRow("10 regular") << 10 << 1;
    QTest::newRow("1000 bold") << 1000 << 0;
    QTest::newRow("1000 regular") << 1000 << 1;
}

void TestScorePanel::scoresEndAtColumn141()
{
    QFETCH(int, score);
    QFETCH(int, band);
    TForma forma;
    forma.NowaGra({"", ""}, 2, 5, 5);
    forma.Gracze[band].Punkty = score;
    forma.Updatuj();
    const QImage& panel = forma.ImGr->picture();
    const int top = 35 * band;

    // The text's advance ends at 142; its last inked column sits at or just before
    // 141, whatever its width and weight, with the shadow one column further.
    const int ink = rightmost(panel, 60, top, top + 18, KoloryGraczy[band]);
    QVERIFY2(ink >= 138 && ink <= 141, qPrintable(QString::number(ink)));
    QCOMPARE(rightmost(panel, 60, top, top + 19, shadow), ink + 1);
}

void TestScorePanel::namesAreDrawnAsTyped()
{
    TForma forma;
    forma.NowaGra({"%s%n %1", QString(40, u'W')}, 2, 5, 5);
    const QImage& panel = forma.ImGr->picture();
    // A name too wide for the panel runs on to its right edge and is cut off there.
    QVERIFY(rightmost(panel, 150, 35, 53, KoloryGraczy[1]) >= 155);
    QVERIFY(pixels::countOf(panel, QRect(10, 0, 60, 18), KoloryGraczy[0]) > 0);
}

void TestScorePanel::namesStayInTheirBands_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("players");
    QTest::addColumn<int>("mover");
    for (const char* name : {"Żaneta Łódź", "Ąę gjpy", "Śćńóź", "ÓÓÓ", "Anna", "Gracz"})
        for (int players : {2, 4})
            for (int mover = 1; mover <= players; ++mover)
                QTest::addRow("%s, %d players, player %d to move", name, players, mover)
                    << QString(name) << players << mover;
}

void TestScorePanel::namesStayInTheirBands()
{
    QFETCH(QString, name);
    QFETCH(int, players);
    QFETCH(int, mover);
    TForma forma;
    forma.NowaGra(QStringList(players, name), players, 5, 5);
    forma.Aktualny = std::uint8_t(mover);
    forma.Updatuj();
    const QImage& panel = forma.ImGr->picture();

    for (int i = 0; i < players; ++i) {
        const int a = 35 * i;
        QFont font = crisp(bookAntiqua(13));
        font.setBold(i == mover - 1);
        // The name and its shadow one row lower, left of the score, whole: nothing
        // is cut at the picture's top, nothing reaches into the band above.
        const auto [first, last] = inkRows(panel, QRect(0, a, 125, 35));
        QVERIFY2(first >= a && last - first + 1 == inkHeight(font, name) + 1,
                 qPrintable(QString("band %1: rows %2 to %3").arg(i).arg(first).arg(last)));
        // Nothing in the rows of the score bar (a score of 0 draws no bar).
        const auto [barFirst, barLast] = inkRows(panel, QRect(0, a + 18, 161, 17));
        QVERIFY2(barLast < barFirst, qPrintable(QString("band %1: ink in row %2").arg(i).arg(barFirst)));
    }
}

void TestScorePanel::namesShowAsTheEditShowsThem_data()
{
    QTest::addColumn<QString>("name");
    QTest::addRow("line break") << "l1\nl2";
    QTest::addRow("carriage return and line break") << "l1\r\nl2";
    QTest::addRow("line separator") << "l1\u2028l2";
}

void TestScorePanel::namesShowAsTheEditShowsThem()
{
    QFETCH(QString, name);
    QLineEdit edit(name);
    TForma typed, shown;
    typed.NowaGra({name, "B"}, 2, 5, 5);
    shown.NowaGra({edit.displayText(), "B"}, 2, 5, 5);
    QCOMPARE(typed.ImGr->picture(), shown.ImGr->picture());
    QCOMPARE(typed.Gracze[0].Imie, name); // the name itself keeps what was typed
}

void TestScorePanel::emptyWithoutPlayers()
{
    TForma forma;
    forma.NowaGra({"A", "B"}, 2, 5, 5);
    forma.Finalizuj();
    forma.Updatuj();
    QVERIFY(forma.ImGr->picture().isNull());
}

void TestScorePanel::whiteWithoutAGame()
{
    TForma forma;
    forma.NowaGra({"A", "B", "C"}, 3, 5, 5);
    forma.GraTrwa = false;
    forma.Updatuj();
    const QImage& panel = forma.ImGr->picture();
    QCOMPARE(panel.size(), QSize(161, 105));
    QCOMPARE(pixels::countOf(panel, panel.rect(), white), 161 * 105);
}

QTEST_MAIN(TestScorePanel)
#include "tst_scorepanel.moc"
