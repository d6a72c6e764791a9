// The score panel's picture: bands, bold player to move, right-aligned scores and
// bars. The panel as the main window shows it is tested in tst_mainwindow.

#include "Pixels.h"
#include "TextInk.h"
#include "pictures/Fonts.h"
#include "pictures/PlayerColours.h"
#include "pictures/ScorePanel.h"
#include "pictures/TextCell.h"

#include <QtTest>

namespace {

const QColor white(255, 255, 255), shadow(255, 254, 255);

// The players of a game: these names, scoring nothing unless `scores` says otherwise.
std::vector<TGracz> playersNamed(const QStringList& names, const QList<int>& scores = {})
{
    std::vector<TGracz> players;
    for (int i = 0; i < names.size(); ++i)
        players.push_back({names[i], i < scores.size() ? scores[i] : 0});
    return players;
}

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
    void bars_data();
    void bars();
    void scoresEndAtColumn141_data();
    void scoresEndAtColumn141();
    void namesAreDrawnAsTyped();
    void namesStayInTheirBands_data();
    void namesStayInTheirBands();
    void whiteWithoutAGame();
};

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
    const QImage panel = scorePanelPicture(playersNamed({"A", "B"}, {0, score}), 1, true);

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
    QList<int> scores{0, 0};
    scores[band] = score;
    const QImage panel = scorePanelPicture(playersNamed({"", ""}, scores), 1, true);
    const int top = 35 * band;

    // The text's advance ends at 142; its last inked column sits at or just before
    // 141, whatever its width and weight, with the shadow one column further.
    const int ink = rightmost(panel, 60, top, top + 18, KoloryGraczy[band]);
    QVERIFY2(ink >= 138 && ink <= 141, qPrintable(QString::number(ink)));
    QCOMPARE(rightmost(panel, 60, top, top + 19, shadow), ink + 1);
}

void TestScorePanel::namesAreDrawnAsTyped()
{
    const QImage panel = scorePanelPicture(playersNamed({"%s%n %1", QString(40, u'W')}), 1, true);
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
    const QImage panel = scorePanelPicture(playersNamed(QStringList(players, name)), mover, true);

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

void TestScorePanel::whiteWithoutAGame()
{
    const QImage panel = scorePanelPicture(playersNamed({"A", "B", "C"}), 1, false);
    QCOMPARE(panel.size(), QSize(161, 105));
    QCOMPARE(pixels::countOf(panel, panel.rect(), white), 161 * 105);
}

QTEST_MAIN(TestScorePanel)
#include "tst_scorepanel.moc"
