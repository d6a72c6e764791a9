// The board picture and the dot glyphs, pixel by pixel. The board as the main window
// shows it is tested in tst_mainwindow.

#include "pictures/Board.h"
#include "pictures/DotGlyphs.h"
#include "pictures/GlyphList.h"

#include <QtTest>

namespace {

// Expected picture colours: white field, sky-blue grid lines, four shadow tones from grey204 to
// black, and fuchsia wherever the stepped shadow leaves the margin bare.
const QColor fuchsia(255, 0, 255), white(255, 255, 255), skyBlue(166, 202, 240);
const QColor black(0, 0, 0), grey68(68, 68, 68), grey136(136, 136, 136), grey204(204, 204, 204);

QColor at(const QImage& image, int x, int y)
{
    return image.pixelColor(x, y);
}

} // namespace

class TestBoard : public QObject {
    Q_OBJECT

private slots:
    void pixels_data();
    void pixels();
    void gridCoversExactlyItsLines_data();
    void gridCoversExactlyItsLines();
    void glyphTemplates_data();
    void glyphTemplates();
    void glyphIndexRule_data();
    void glyphIndexRule();
    void capturedGlyphHidesPlainOne();
    void dotsStayInsideTheField();
};

// Each row names a board of a by b points, whether the grid is left out, one pixel and the colour
// it must have. For 3x3 the field is 60x60, its lines join the point centres at 10, 30 and 50, and
// the shadow columns 60 to 63 start one row lower each: column 60 is fuchsia at row 0 and grey204
// from row 1, and column 63 is fuchsia at row 3 and black from row 4.
void TestBoard::pixels_data()
{
    QTest::addColumn<int>("a");
    QTest::addColumn<int>("b");
    QTest::addColumn<bool>("noGrid");
    QTest::addColumn<QPoint>("pixel");
    QTest::addColumn<QColor>("colour");

    struct Row { const char* name; int a, b; bool noGrid; QPoint pixel; QColor colour; };
    const Row rows[] = {
        {"3x3 field", 3, 3, false, {0, 0}, white},
        {"3x3 field's last pixel", 3, 3, false, {59, 59}, white},
        {"3x3 first vertical line top", 3, 3, false, {10, 10}, skyBlue},
        {"3x3 vertical line bottom end", 3, 3, false, {30, 50}, skyBlue},
        {"3x3 below a vertical line", 3, 3, false, {30, 51}, white},
        {"3x3 above a vertical line", 3, 3, false, {30, 9}, white},
        {"3x3 right of a horizontal line", 3, 3, false, {51, 30}, white},
        {"3x3 horizontal line end", 3, 3, false, {50, 50}, skyBlue},
        {"3x3 outer half cell", 3, 3, false, {5, 10}, white},
        {"3x3 shadow 4", 3, 3, false, {63, 63}, black},
        {"3x3 shadow 3", 3, 3, false, {62, 62}, grey68},
        {"3x3 shadow 2", 3, 3, false, {61, 61}, grey136},
        {"3x3 shadow 1", 3, 3, false, {60, 60}, grey204},
        {"3x3 top of shadow column", 3, 3, false, {60, 0}, fuchsia},
        {"3x3 start of shadow row", 3, 3, false, {0, 60}, fuchsia},
        {"3x3 shadow column 1 starts", 3, 3, false, {60, 1}, grey204},
        {"3x3 shadow row 1 starts", 3, 3, false, {1, 60}, grey204},
        {"3x3 step above shadow 4", 3, 3, false, {63, 3}, fuchsia},
        {"3x3 step left of shadow 4", 3, 3, false, {3, 63}, fuchsia},
        {"3x3 shadow column 4 starts", 3, 3, false, {63, 4}, black},
        {"3x3 shadow row 4 starts", 3, 3, false, {4, 63}, black},
        {"10x4 last vertical line bottom", 10, 4, false, {190, 70}, skyBlue},
        {"10x4 below the vertical lines", 10, 4, false, {190, 71}, white},
        {"10x4 horizontal line end", 10, 4, false, {190, 10}, skyBlue},
        {"10x4 past the horizontal line", 10, 4, false, {191, 10}, white},
        {"10x4 bottom-left is fuchsia", 10, 4, false, {0, 83}, fuchsia},
        {"10x4 top-right is fuchsia", 10, 4, false, {203, 0}, fuchsia},
        {"15x15 without grid: no line", 15, 15, true, {10, 10}, white},
        {"15x15 without grid: centre", 15, 15, true, {150, 150}, white},
        {"15x15 without grid: shadow", 15, 15, true, {303, 303}, black},
        {"15x15 without grid: shadow 1", 15, 15, true, {300, 300}, grey204},
        {"15x15 with grid: last crossing", 15, 15, false, {290, 290}, skyBlue},
    };
    // The row's name becomes the tag that QTest prints when that row fails.
    for (const Row& r : rows)
        QTest::newRow(r.name) << r.a << r.b << r.noGrid << r.pixel << r.colour;
}

void TestBoard::pixels()
{
    QFETCH(int, a);
    QFETCH(int, b);
    QFETCH(bool, noGrid);
    QFETCH(QPoint, pixel);
    QFETCH(QColor, colour);

    const QImage board = boardPicture(a, b, noGrid);
    // Every point takes 20 pixels, plus a 4-pixel shadow strip on the right and bottom; 10x4 gives
    // 204x84, so (203, 0) and (0, 83) are the far corners checked above.
    QCOMPARE(board.size(), QSize(20 * a + 4, 20 * b + 4));
    QCOMPARE(at(board, pixel.x(), pixel.y()), colour);
}

// A square board and boards wider than tall, so a swapped width and height would show.
void TestBoard::gridCoversExactlyItsLines_data()
{
    QTest::addColumn<int>("a");
    QTest::addColumn<int>("b");
    QTest::newRow("3x3") << 3 << 3;
    QTest::newRow("10x4") << 10 << 4;
    QTest::newRow("15x3") << 15 << 3;
    QTest::newRow("15x15") << 15 << 15;
}

void TestBoard::gridCoversExactlyItsLines()
{
    QFETCH(int, a);
    QFETCH(int, b);
    // Every field pixel is checked here, not just samples, so a stray or missing grid pixel
    // anywhere is caught.
    const QImage board = boardPicture(a, b, false);

    // Inside the field, a pixel is sky blue exactly when it lies on a line between
    // the centres of the outer points.
    for (int y = 0; y < 20 * b; ++y) {
        for (int x = 0; x < 20 * a; ++x) {
            // A vertical line lies on column 20k+10 and runs from the first centre at y = 10 to
            // the last at 20*b - 10 inclusive; for b = 4 that is rows 10 to 70, so row 71 is
            // white.
            const bool onVertical = x % 20 == 10 && y >= 10 && y <= 20 * b - 10;
            const bool onHorizontal = y % 20 == 10 && x >= 10 && x <= 20 * a - 10;
            const QColor expected = onVertical || onHorizontal ? skyBlue : white;
            // QFAIL stops at the first wrong pixel and names it, instead of reporting every pixel
            // after it.
            if (at(board, x, y) != expected)
                QFAIL(qPrintable(QString("pixel (%1, %2)").arg(x).arg(y)));
        }
    }
}

// Even indexes are plain dots and odd ones carry a cross, in pairs per colour: 0/1 black on grey,
// 2/3 blue, 4/5 green, 6/7 red.
void TestBoard::glyphTemplates_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QPoint>("pixel");
    QTest::addColumn<QColor>("colour");

    const QColor grey(128, 128, 128), silver(192, 192, 192), navy(0, 0, 128), blue(0, 0, 255);
    const QColor teal(0, 128, 128), green(0, 128, 0), lime(0, 255, 0), maroon(128, 0, 0);
    const QColor red(255, 0, 0), yellow(255, 255, 0), olive(128, 128, 0);
    struct Row { const char* name; int index; QPoint pixel; QColor colour; };
    const Row rows[] = {
        {"0 rim", 0, {4, 0}, grey},
        {"0 fill", 0, {5, 5}, black},
        {"0 highlight", 0, {4, 2}, silver},
        {"0 highlight low", 0, {2, 5}, silver},
        {"1 rim", 1, {0, 5}, grey},
        {"1 ring", 1, {1, 5}, silver},
        {"1 centre", 1, {5, 4}, white},
        {"1 cross", 1, {5, 5}, black},
        {"1 cross arm", 1, {3, 3}, black},
        {"2 rim", 2, {10, 5}, navy},
        {"2 fill", 2, {7, 7}, blue},
        {"3 rim", 3, {6, 10}, teal},
        {"3 cross", 3, {7, 7}, blue},
        {"4 rim", 4, {1, 2}, green},
        {"4 fill", 4, {5, 9}, lime},
        {"5 rim", 5, {2, 9}, green},
        {"5 cross", 5, {4, 6}, green},
        {"6 rim", 6, {0, 4}, maroon},
        {"6 fill", 6, {8, 8}, red},
        {"6 highlight", 6, {3, 3}, yellow},
        {"7 rim", 7, {10, 6}, olive},
        {"7 ring", 7, {8, 2}, silver},
        {"7 cross", 7, {6, 6}, red},
    };
    for (const Row& r : rows)
        QTest::newRow(r.name) << r.index << r.pixel << r.colour;
}

void TestBoard::glyphTemplates()
{
    QFETCH(int, index);
    QFETCH(QPoint, pixel);
    QFETCH(QColor, colour);
    const QImage glyph = dotGlyph(index);
    // Each glyph is 11x11 with its centre at (5, 5), which the disc check below relies on.
    QCOMPARE(glyph.size(), QSize(11, 11));
    QCOMPARE(glyph.pixelColor(pixel), colour);

    // Every glyph shares one disc of 89 pixels: rows 3, 7, 9, 9, 11, 11, 11, 9, 9, 7, 3 wide.
    const int widths[11] = {3, 7, 9, 9, 11, 11, 11, 9, 9, 7, 3};
    int opaque = 0;
    for (int y = 0; y < 11; ++y) {
        for (int x = 0; x < 11; ++x) {
            const bool inDisc = std::abs(x - 5) <= widths[y] / 2;
            // Alpha must be exactly 255 or 0, so glyphs have no partly transparent edge.
            QCOMPARE(qAlpha(glyph.pixel(x, y)), inDisc ? 255 : 0);
            opaque += inDisc;
        }
    }
    QCOMPARE(opaque, 89);
}

// The expected index is 2 * (player - 1), plus 1 when a capturer other than the player is given; a
// capturer equal to the player counts as live, so player 3 in its own area gives 4, and player 4
// captured gives 7.
void TestBoard::glyphIndexRule_data()
{
    QTest::addColumn<int>("player");
    QTest::addColumn<int>("capturer");
    QTest::addColumn<int>("index");
    QTest::newRow("1 live") << 1 << 0 << 0;
    QTest::newRow("1 captured by 2") << 1 << 2 << 1;
    QTest::newRow("3 live") << 3 << 0 << 4;
    QTest::newRow("3 in own area") << 3 << 3 << 4;
    QTest::newRow("3 captured by 1") << 3 << 1 << 5;
    QTest::newRow("3 captured by 4") << 3 << 4 << 5;
    QTest::newRow("4 captured by 3") << 4 << 3 << 7;
}

void TestBoard::glyphIndexRule()
{
    QFETCH(int, player);
    QFETCH(int, capturer);
    QFETCH(int, index);
    QCOMPARE(glyphIndex(std::uint8_t(player), std::uint8_t(capturer)), index);
}

// A captured glyph drawn over a plain one at the same point must replace it. Point (1, 1) has its
// centre at (30, 30), so the glyph's top-left is (25, 25).
void TestBoard::capturedGlyphHidesPlainOne()
{
    QImage board = boardPicture(5, 5, false);
    const GlyphList glyphs;
    // glyphIndex(2, 0) is 2 and glyphIndex(2, 1) is 3, which is why dotGlyph(3) is the reference.
    // Both discs have the same shape, so no pixel of the first glyph may remain.
    drawDot(board, glyphs, {1, 1}, glyphIndex(2, 0));
    drawDot(board, glyphs, {1, 1}, glyphIndex(2, 1));

    const QImage captured = dotGlyph(3);
    for (int y = 0; y < 11; ++y) {
        for (int x = 0; x < 11; ++x) {
            const QColor shown = at(board, 25 + x, 25 + y);
            if (qAlpha(captured.pixel(x, y)) == 255)
                QCOMPARE(shown, captured.pixelColor(x, y));
            else // the corners show the field and the grid as they were
                QVERIFY(shown == white || shown == skyBlue);
        }
    }
}

// Dots on the two extreme points of a 15x15 board must reach neither the field's edge nor the
// shadow.
void TestBoard::dotsStayInsideTheField()
{
    QImage board = boardPicture(15, 15, false);
    const GlyphList glyphs;
    drawDot(board, glyphs, {0, 0}, glyphIndex(1, 0));
    drawDot(board, glyphs, {14, 14}, glyphIndex(4, 0));
    // The disc's centre lies on the point's centre; its rows 0 and 10 are 3 wide.
    QCOMPARE(at(board, 10, 10), black);
    // Glyph 0's rim is grey at the middle of its 3-wide top row. Point (0, 0) centres at (10, 10),
    // so the disc spans pixels 5 to 15 each way.
    QCOMPARE(at(board, 10, 5), QColor(128, 128, 128));
    QCOMPARE(at(board, 10, 15), QColor(128, 128, 128));
    QCOMPARE(at(board, 5, 10), QColor(128, 128, 128));
    QCOMPARE(at(board, 15, 10), QColor(128, 128, 128));
    // Player 4's live glyph is index 6 with a maroon rim. Point (14, 14) centres at (290, 290), so
    // the disc ends at 295, and 296 stays white.
    QCOMPARE(at(board, 295, 290), QColor(128, 0, 0));
    QCOMPARE(at(board, 290, 295), QColor(128, 0, 0));
    QCOMPARE(at(board, 296, 290), white);
    // Pixel 300 is the first shadow pixel and must be left untouched by the dot.
    QCOMPARE(at(board, 300, 300), grey204);
}

// Creates the application object that the pictures need, then runs each private slot, feeding each
// test from its _data slot first.
QTEST_MAIN(TestBoard)
#include "tst_board.moc"
