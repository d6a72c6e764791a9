// The result screen's picture, drawn in place of the board when a game ends. The
// screen as the main window shows it is tested in tst_mainwindow.

#include "Pixels.h"
#include "TextInk.h"
#include "game/Result.h"
#include "pictures/DotGlyphs.h"
#include "pictures/Fonts.h"
#include "pictures/GlyphList.h"
#include "pictures/ResultScreen.h"
#include "pictures/TextCell.h"

#include <QtTest>

namespace {

const QColor white(255, 255, 255);

// The bounding box of the pixels in `area` that are not white.
QRect ink(const QImage& picture, QRect area)
{
    QRect box;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (picture.pixelColor(x, y) != white)
                box |= QRect(x, y, 1, 1);
    return box;
}

// Where the letters of `text` lie when drawn with the top-left of its cell at `topLeft`.
QRect expectedInk(const QFont& font, const QString& text, QPoint topLeft)
{
    return QFontMetrics(font).tightBoundingRect(text).translated(topLeft + QPoint(0, textCell(font).ascent));
}

// Within two pixels: the measured box and the unsmoothed letters may differ by that.
bool near(const QRect& actual, const QRect& expected)
{
    return qAbs(actual.left() - expected.left()) <= 2 && qAbs(actual.right() - expected.right()) <= 2
        && qAbs(actual.top() - expected.top()) <= 2 && qAbs(actual.bottom() - expected.bottom()) <= 2;
}

QString describe(const QRect& actual, const QRect& expected)
{
    auto text = [](const QRect& r) {
        return QString("(%1, %2)-(%3, %4)").arg(r.left()).arg(r.top()).arg(r.right()).arg(r.bottom());
    };
    return "ink " + text(actual) + ", expected " + text(expected);
}

#define COMPARE_INK(picture, area, font, text, topLeft)                                            \
    do {                                                                                           \
        const QRect actual_ = ink(picture, area);                                                  \
        const QRect expected_ = expectedInk(font, text, topLeft);                                  \
        QVERIFY2(near(actual_, expected_), qPrintable(describe(actual_, expected_)));              \
    } while (false)

// The colour along the right edge of a ranking line's name: the player's colour shows
// one pixel right of the black copy.
QColor nameEdge(const QImage& picture, int top)
{
    const QRect name = ink(picture, QRect(195, top, 105, 18));
    for (int y = name.top(); y <= name.bottom(); ++y)
        if (picture.pixelColor(name.right(), y) != white)
            return picture.pixelColor(name.right(), y);
    return white;
}

// The result screen of a game that ends as it starts, with these scores and names.
QImage endedGame(const QList<int>& scores, const QStringList& names)
{
    std::vector<TGracz> players;
    for (int i = 0; i < scores.size(); ++i)
        players.push_back({names[i], scores[i]});
    const double start = 46000.5;
    return resultPicture(ObliczWynik(players, 0, start, start), players, GlyphList());
}

} // namespace

class TestResultScreen : public QObject {
    Q_OBJECT

private slots:
    void fontsAreTheStandIns();
    void cellHeights_data();
    void cellHeights();
    void accentedNamesKeepToTheirLines();
    void nameKeepsItsDirectionToItself();
    void endedAtOnce();
    void twoShareFirstPlace();
    void singleWinnerAmongFour();
    void longNameIsCutAtTheEdge();
};

void TestResultScreen::fontsAreTheStandIns()
{
    const QStringList serif{"Book Antiqua", "Palatino Linotype", "TeX Gyre Pagella", "P052"};
    QVERIFY2(serif.contains(QFontInfo(bookAntiqua(13)).family()),
             qPrintable(QFontInfo(bookAntiqua(13)).family()));
}

void TestResultScreen::cellHeights_data()
{
    QTest::addColumn<int>("height");
    for (int height = 10; height <= 30; ++height)
        QTest::addRow("%d", height) << height;
}

void TestResultScreen::cellHeights()
{
    QFETCH(int, height);
    const QFont font = bookAntiquaCell(height);
    const TextCell cell = textCell(font);
    QVERIFY2(cell.height() <= height, qPrintable(QString::number(cell.height())));
    QVERIFY(textCell(crisp(bookAntiqua(font.pixelSize() + 1))).height() > height);
    const QFontMetrics metrics(font);
    QVERIFY(cell.ascent >= metrics.ascent() && cell.descent >= metrics.descent());

    // Accented capitals and ogoneks drawn at a cell's top-left stay inside the cell.
    const QString letters = "ŻŚĆŃÓŹŁ bdfhkl gjpy ąęĘĄ";
    const int top = 3;
    QImage canvas(400, height + 2 * top, QImage::Format_RGB32);
    canvas.fill(white);
    QPainter painter(&canvas);
    painter.setFont(font);
    drawTextInCell(painter, {2, top}, letters);
    painter.end();
    const QRect letterInk = ink(canvas, canvas.rect());
    QVERIFY2(letterInk.top() >= top && letterInk.bottom() < top + height,
             qPrintable(describe(letterInk, QRect(2, top, 398, height))));
}

void TestResultScreen::endedAtOnce()
{
    const QImage picture = endedGame({0, 0, 0}, {"Ala", "Ola", "Ela"});
    const QFont ranking = bookAntiquaCell(18);

    QCOMPARE(picture.size(), QSize(304, 304));
    COMPARE_INK(picture, QRect(170, 100, 24, 18), ranking, "1.", QPoint(175, 100));
    QCOMPARE(ink(picture, QRect(170, 118, 24, 60)), QRect()); // one place only
    for (int i = 0; i < 3; ++i) {
        const QString name = QStringList{"Ala", "Ola", "Ela"}[i];
        // The player's colour at 196 under black at 195: the ink spans both.
        const QRect actual = ink(picture, QRect(195, 100 + 18 * i, 105, 18));
        const QRect expected = expectedInk(ranking, name, QPoint(195, 100 + 18 * i))
                             | expectedInk(ranking, name, QPoint(196, 100 + 18 * i));
        QVERIFY2(near(actual, expected), qPrintable(describe(actual, expected)));
    }
    COMPARE_INK(picture, QRect(100, 25, 200, 24), bookAntiquaCell(24), "Remis!",
                QPoint(280 - QFontMetrics(bookAntiquaCell(24)).horizontalAdvance("Remis!"), 25));
    QCOMPARE(ink(picture, QRect(160, 49, 140, 11)), QRect()); // no margin line

    const QImage winner(":/WINNER.bmp");
    QCOMPARE(winner.size(), QSize(150, 150));
    QCOMPARE(picture.copy(10, 60, 150, 150), winner.convertToFormat(picture.format()));

    QVERIFY(pixels::showsGlyph(picture, {10, 10}, 0));
    QVERIFY(pixels::showsGlyph(picture, {25, 10}, 2));
    QVERIFY(pixels::showsGlyph(picture, {40, 10}, 4));
    QCOMPARE(ink(picture, QRect(52, 10, 40, 11)), QRect());

    const QFont small = bookAntiquaCell(16);
    COMPARE_INK(picture, QRect(0, 240, 300, 16), small, "Całkowity czas gry: 00:00", QPoint(10, 240));
    COMPARE_INK(picture, QRect(0, 256, 300, 16), small, "Ilość rund: 0", QPoint(10, 256));
}

void TestResultScreen::twoShareFirstPlace()
{
    const QImage picture = endedGame({30, 10, 30}, {"Ala", "Ola", "Ela"});
    const QFont ranking = bookAntiquaCell(18);

    COMPARE_INK(picture, QRect(170, 100, 24, 18), ranking, "1.", QPoint(175, 100));
    QCOMPARE(ink(picture, QRect(170, 118, 24, 18)), QRect());
    COMPARE_INK(picture, QRect(170, 136, 24, 18), ranking, "2.", QPoint(175, 136));
    // Players 1 and 3 share the first place, in player order; player 2 is second.
    QCOMPARE(nameEdge(picture, 100), QColor(0, 0, 0));
    QCOMPARE(nameEdge(picture, 118), QColor(0, 128, 0));
    QCOMPARE(nameEdge(picture, 136), QColor(0, 0, 128));
    QVERIFY(pixels::showsGlyph(picture, {10, 10}, 0));
    QVERIFY(pixels::showsGlyph(picture, {25, 10}, 4));
    QCOMPARE(ink(picture, QRect(37, 10, 40, 11)), QRect());
    COMPARE_INK(picture, QRect(100, 25, 200, 24), bookAntiquaCell(24), "Remis!",
                QPoint(280 - QFontMetrics(bookAntiquaCell(24)).horizontalAdvance("Remis!"), 25));
}

void TestResultScreen::singleWinnerAmongFour()
{
    const QImage picture = endedGame({10, 40, 30, 0}, {"Ala", "Pantera", "Ela", "Iza"});
    const QFont ranking = bookAntiquaCell(18);

    for (int g = 0; g < 4; ++g)
        COMPARE_INK(picture, QRect(170, 100 + 18 * g, 24, 18), ranking, QString::number(g + 1) + ".",
                    QPoint(175, 100 + 18 * g));
    QCOMPARE(nameEdge(picture, 100), QColor(0, 0, 128)); // player 2 first, by 10
    QCOMPARE(nameEdge(picture, 118), QColor(0, 128, 0));
    QCOMPARE(nameEdge(picture, 136), QColor(0, 0, 0));
    QCOMPARE(nameEdge(picture, 154), QColor(128, 0, 0));

    const QFont headline = bookAntiquaCell(24), margin = bookAntiquaCell(14);
    const QString werdykt = "Zwyciężyła Pantera!", przewaga = "przewagą 10 punktów";
    COMPARE_INK(picture, QRect(0, 25, 300, 24), headline, werdykt,
                QPoint(280 - QFontMetrics(headline).horizontalAdvance(werdykt), 25));
    // Above the winner's picture, which starts at row 60 and covers what lies under it.
    const QRect marginInk = ink(picture, QRect(100, 49, 200, 11));
    const QRect marginExpected =
        expectedInk(margin, przewaga, QPoint(280 - QFontMetrics(margin).horizontalAdvance(przewaga), 49));
    QVERIFY(qAbs(marginInk.left() - marginExpected.left()) <= 2);
    QVERIFY(qAbs(marginInk.right() - marginExpected.right()) <= 2);
    QVERIFY(qAbs(marginInk.top() - marginExpected.top()) <= 2);
    QVERIFY(pixels::showsGlyph(picture, {10, 10}, 2));
    QCOMPARE(ink(picture, QRect(22, 10, 40, 11)), QRect());
}

void TestResultScreen::accentedNamesKeepToTheirLines()
{
    const QStringList names{"Gągy jęgy", "ŻÓŚĆ Źółw", "Ąę gjpy", "Żaneta Łódź"};
    const QImage picture = endedGame({40, 30, 20, 10}, names);
    const QFont ranking = bookAntiquaCell(18);

    // Each line's ink lies in its own 18 rows, whole. A cell of 18 uses every row, so
    // a g's tail above and an accent below may meet in neighbouring rows, never in one.
    for (int i = 0; i < 4; ++i) {
        const int top = 100 + 18 * i;
        const QRect line = ink(picture, QRect(195, top, 105, 18));
        const QString rows = QString("line %1: rows %2 to %3").arg(i).arg(line.top()).arg(line.bottom());
        QVERIFY2(line.top() >= top && line.bottom() < top + 18, qPrintable(rows));
        QVERIFY2(line.height() == inkHeight(ranking, names[i]), qPrintable(rows));
    }
    QCOMPARE(ink(picture, QRect(170, 99, 130, 1)), QRect()); // nothing above the first line

    // The playing time and the rounds at cell height 16: the time's ink ends above
    // the rounds' line.
    QVERIFY(ink(picture, QRect(10, 240, 290, 16)).bottom() < ink(picture, QRect(10, 256, 290, 16)).top());
    QVERIFY(ink(picture, QRect(10, 256, 290, 16)).top() >= 256);
}

void TestResultScreen::nameKeepsItsDirectionToItself()
{
    // "abc", then an override to right-to-left for "adcba": it reads "abcabcda", and
    // the headline's "!" still ends it, as it does for a winner typed that way.
    const QRect headline(0, 25, 300, 24);
    const QImage overridden = endedGame({10, 0}, {"abc\u202Eadcba", "B"});
    const QImage plain = endedGame({10, 0}, {"abcabcda", "B"});
    QCOMPARE(overridden.copy(headline), plain.copy(headline));
}

void TestResultScreen::longNameIsCutAtTheEdge()
{
    const QString longName(32, u'W');
    const QImage picture = endedGame({10, 0}, {longName, "B"});
    // The name runs through the shadow to the picture's last column.
    bool reachesEdge = false;
    for (int y = 100; y < 118; ++y)
        reachesEdge = reachesEdge || picture.pixelColor(303, y) == QColor(0, 0, 0);
    QVERIFY(reachesEdge);
    QCOMPARE(picture.size(), QSize(304, 304));
}

QTEST_MAIN(TestResultScreen)
#include "tst_resultscreen.moc"
