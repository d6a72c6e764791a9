// The committed art in assets/: the formats the game and the platform read, the
// window outlines row by row, and the places on the backgrounds where controls rely
// on what is painted beneath them.

#include "Pixels.h"
#include "pictures/JpegDecoder.h"
#include "pictures/JpegEscape.h"
#include "pictures/RegionData.h"

#include <QFile>
#include <QImage>
#include <QtEndian>
#include <QtTest>

#include <array>
#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>

namespace {

// Returns an empty array when the file cannot be opened. Callers catch a missing asset through
// isEmpty, through isNull on the decoded image, or through a size check.
QByteArray readAsset(const QString& name)
{
    QFile file(QStringLiteral(DORVEL_ASSETS "/") + name);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// Reads four bytes at offset with no bounds check, so offset + 4 must lie within bytes. The s32
// and u16 readers below have the same rule.
quint32 u32(const QByteArray& bytes, qsizetype offset)
{
    return qFromLittleEndian<quint32>(bytes.constData() + offset);
}

qint32 s32(const QByteArray& bytes, qsizetype offset)
{
    return qFromLittleEndian<qint32>(bytes.constData() + offset);
}

// Returns int so that it compares directly with int literals in QCOMPARE.
int u16(const QByteArray& bytes, qsizetype offset)
{
    return qFromLittleEndian<quint16>(bytes.constData() + offset);
}

int byteAt(const QByteArray& bytes, qsizetype offset)
{
    // The uchar cast makes bytes above 0x7f read as 128..255 rather than as negative values.
    return uchar(bytes[offset]);
}

// ---- JPEG header, as libjpeg reads it ----------------------------------------

// Zeroed first, so destroying it is safe whether or not it was ever created.
struct Decompressor {
    jpeg_decompress_struct info{};
    JpegEscape errors{};

    // The error manager is wired in before readJpegHeader calls jpeg_create_decompress.
    // readJpegHeader arms errors.target with setjmp, so a libjpeg error lands back there.
    Decompressor() { info.err = escapingErrors(errors); }
    ~Decompressor() { jpeg_destroy_decompress(&info); }
    // Copies are refused because each copy's destructor would call jpeg_destroy_decompress on the
    // same libjpeg state.
    Decompressor(const Decompressor&) = delete;
    Decompressor& operator=(const Decompressor&) = delete;
};

// The header fields of `bytes` in d.info; false if libjpeg refuses them. Only
// trivially destructible locals live here, so the error jump skips no destructor.
bool readJpegHeader(Decompressor& d, const QByteArray& bytes)
{
    // A nonzero return means libjpeg jumped back here on an error. The destructor of d still
    // releases whatever was created.
    if (setjmp(d.errors.target))
        return false;
    jpeg_create_decompress(&d.info);
    // libjpeg reads straight from the buffer of bytes, so bytes must stay alive while d.info is in
    // use.
    jpeg_mem_src(&d.info, reinterpret_cast<const unsigned char*>(bytes.constData()),
                 static_cast<unsigned long>(bytes.size()));
    // TRUE requires an image to follow, so a stream holding only tables counts as an error.
    jpeg_read_header(&d.info, TRUE);
    return true;
}

// The marker of the first start-of-frame segment: 0xC0 for a baseline picture.
int frameMarker(const QByteArray& bytes)
{
    // Offset 2 skips the two start-of-image bytes. Each step reads a 0xff marker byte, the marker
    // code and a two-byte length. For example, FF E0 00 10 at offset 2 moves the offset to 2 + 2 +
    // 16 = 20.
    qsizetype at = 2; // past the start-of-image marker
    // The loop stops with -1 on fill bytes, on any byte other than 0xff where a marker should
    // start, or when fewer than four bytes remain.
    while (at + 4 <= bytes.size() && uchar(bytes[at]) == 0xff) {
        const int marker = uchar(bytes[at + 1]);
        // C0..CF are the start-of-frame codes, leaving out C4 (Huffman tables), C8 (reserved) and
        // CC (arithmetic conditioning), which share that range in the JPEG standard.
        const bool isFrame = marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8
            && marker != 0xcc;
        if (isFrame)
            return marker;
        // The big-endian segment length counts its own two bytes but not the marker, hence the
        // extra 2.
        at += 2 + qFromBigEndian<quint16>(bytes.constData() + at + 2);
    }
    return -1;
}

// ---- Regions -----------------------------------------------------------------

struct Span {
    int left, right; // right excluded
    // The defaulted equality lets QCOMPARE and QList comparison work on spans.
    bool operator==(const Span&) const = default;
};

// The covered runs of row y, from the left; looks a few columns past either side.
QList<Span> spansOf(const QRegion& region, int y, int width)
{
    QList<Span> spans;
    // The scan runs from x = -2 to width + 3, so coverage just past the expected edges still
    // appears. A main-window body row covering columns 1..564 comes back as {1, 565} even though
    // width is 564.
    for (int x = -2; x < width + 4; ++x) {
        if (!region.contains(QPoint(x, y)))
            continue;
        // A covered column right at the current span's exclusive end extends that span. Any other
        // covered column opens a new span.
        if (!spans.isEmpty() && spans.last().right == x)
            ++spans.last().right;
        else
            spans.append({x, x + 1});
    }
    return spans;
}

QRegion regionOf(const QString& name)
{
    const RegionData data = parseRegionData(readAsset(name));
    // Any status other than Shaped gives an empty region. Every caller rejects that with an
    // isEmpty check.
    return data.status == RegionData::Status::Shaped ? data.region : QRegion();
}

// ---- Pixels ------------------------------------------------------------------

int luma(QRgb c)
{
    // Integer luma with Rec. 601 weights. White gives 255, and pure red gives 76245 / 1000 = 76.
    return (299 * qRed(c) + 587 * qGreen(c) + 114 * qBlue(c)) / 1000;
}

// Dark enough to be ink on any of our backgrounds.
bool isInk(QRgb c)
{
    return luma(c) < 100;
}

int inkIn(const QImage& image, const QRect& area)
{
    return pixels::countIf(image, area, isInk);
}

int darkestIn(const QImage& image, const QRect& area)
{
    // Starts at 255, the highest luma, so an empty area reports 255. The loops use QRect's
    // inclusive bottom and right.
    int darkest = 255;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            darkest = std::min(darkest, luma(image.pixel(x, y)));
    return darkest;
}

// The first ink pixel within `margin` pixels around `area` but outside it, as
// text; empty if there is none.
QString inkAround(const QImage& image, const QRect& area, int margin)
{
    // The area is grown by margin on every side. Pixels inside the area itself are skipped below,
    // so only its surroundings are examined.
    const QRect around = area.adjusted(-margin, -margin, margin, margin);
    for (int y = around.top(); y <= around.bottom(); ++y)
        for (int x = around.left(); x <= around.right(); ++x)
            if (!area.contains(x, y) && isInk(image.pixel(x, y)))
                return QString("ink at (%1, %2)").arg(x).arg(y);
    return {};
}

// The sixteen colours of a 4-bit icon, in their standard order.
const std::array<QRgb, 16> standardColours = {
    0xff000000, 0xff800000, 0xff008000, 0xff808000, 0xff000080, 0xff800080, 0xff008080, 0xffc0c0c0,
    0xff808080, 0xffff0000, 0xff00ff00, 0xffffff00, 0xff0000ff, 0xffff00ff, 0xff00ffff, 0xffffffff,
};

} // namespace

// Lets QList<Span> serve as a QTest data column in mainOutlineRows_data.
Q_DECLARE_METATYPE(Span)

class TestAssets : public QObject {
    Q_OBJECT

private slots:
    // QtTest runs each slot once for every row that its _data companion adds.
    void jpegHeader_data();
    void jpegHeader();
    void backgroundDecodes_data();
    void backgroundDecodes();
    void mainWindowGlyphs();
    void controlsLieOnLightGround_data();
    void controlsLieOnLightGround();
    void dialogStripeFillsTheGap();

    void regionHeader_data();
    void regionHeader();
    void regionIsBanded_data();
    void regionIsBanded();
    void columnZeroIsOutside_data();
    void columnZeroIsOutside();
    void mainOutlineRows_data();
    void mainOutlineRows();
    void mainTabsAndCorners();
    void dialogOutlineRows_data();
    void dialogOutlineRows();
    void dialogGapSlants();

    void icon();
    void themeIcons_data();
    void themeIcons();
    void winner();
};

// ---- Backgrounds -------------------------------------------------------------

void TestAssets::jpegHeader_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    // backgroundDecodes reuses these rows, so the expected sizes are shared by both tests.
    QTest::newRow("main window") << "Forma.jpg" << 564 << 389;
    QTest::newRow("dialog") << "FNowa.jpg" << 350 << 213;
}

void TestAssets::jpegHeader()
{
    QFETCH(QString, name);
    QFETCH(int, width);
    QFETCH(int, height);
    const QByteArray bytes = readAsset(name);
    QVERIFY(!bytes.isEmpty());

    Decompressor d;
    // When QVERIFY fails it returns from the test, and d's destructor still frees the libjpeg
    // state.
    QVERIFY(readJpegHeader(d, bytes));
    QCOMPARE(int(d.info.image_width), width);
    QCOMPARE(int(d.info.image_height), height);
    // Version 1.1, density unit 1 (dots per inch) and 150 by 150 dpi, as the JFIF APP0 segment
    // records them.
    QVERIFY(d.info.saw_JFIF_marker);
    QCOMPARE(int(d.info.JFIF_major_version), 1);
    QCOMPARE(int(d.info.JFIF_minor_version), 1);
    QCOMPARE(int(d.info.density_unit), 1);
    QCOMPARE(int(d.info.X_density), 150);
    QCOMPARE(int(d.info.Y_density), 150);
    // Three 8-bit YCbCr components, Huffman-coded and sequential, which together make a baseline
    // picture.
    QCOMPARE(d.info.num_components, 3);
    QCOMPARE(d.info.jpeg_color_space, JCS_YCbCr);
    QCOMPARE(d.info.data_precision, 8);
    QVERIFY(!d.info.progressive_mode);
    QVERIFY(!d.info.arith_code);
    // Checks the raw bytes as well: the first frame segment must be SOF0, independently of what
    // libjpeg reports.
    QCOMPARE(frameMarker(bytes), 0xc0);
}

void TestAssets::backgroundDecodes_data()
{
    jpegHeader_data();
}

void TestAssets::backgroundDecodes()
{
    QFETCH(QString, name);
    QFETCH(int, width);
    QFETCH(int, height);
    // A null image has size 0 by 0, so a failed decode also fails this comparison.
    QCOMPARE(decodeJpeg(readAsset(name)).size(), QSize(width, height));
}

void TestAssets::mainWindowGlyphs()
{
    const QImage image = decodeJpeg(readAsset("Forma.jpg"));
    QVERIFY(!image.isNull());

    // The title under the web link, the X under the close button and the
    // underscore under the minimize button: ink in their places, none close by.
    const QRect title(94, 13, 124, 16), letterX(507, 11, 10, 11), underscore(481, 23, 9, 2);
    QVERIFY(inkIn(image, title) > 100);
    QVERIFY(inkIn(image, letterX) > 20);
    // A count of 18 means every pixel in the underscore area is ink.
    QCOMPARE(inkIn(image, underscore), 18); // solid
    // The margins are 6 pixels around the title and 4 around the glyphs. Any ink inside those
    // rings fails with its position.
    QCOMPARE(inkAround(image, title, 6), QString());
    QCOMPARE(inkAround(image, letterX, 4), QString());
    QCOMPARE(inkAround(image, underscore, 4), QString());
}

void TestAssets::controlsLieOnLightGround_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("area");
    // The darkest pixel must be at least this light. Black text on a luma of 140
    // still has a contrast ratio above 6:1.
    QTest::addColumn<int>("lightest");
    // Each row names a background, an area on it and the lowest luma allowed in that area.
    QTest::newRow("board") << "Forma.jpg" << QRect(32, 40, 329, 329) << 170;
    QTest::newRow("game buttons") << "Forma.jpg" << QRect(416, 240, 105, 121) << 180;
    QTest::newRow("score panel") << "Forma.jpg" << QRect(385, 70, 161, 152) << 150;
    QTest::newRow("dialog label: board size") << "FNowa.jpg" << QRect(56, 16, 79, 13) << 140;
    QTest::newRow("dialog label: na") << "FNowa.jpg" << QRect(104, 36, 12, 13) << 140;
    QTest::newRow("dialog label: kratek") << "FNowa.jpg" << QRect(176, 36, 30, 13) << 140;
    QTest::newRow("dialog label: names") << "FNowa.jpg" << QRect(56, 72, 68, 13) << 140;
    QTest::newRow("dialog start button") << "FNowa.jpg" << QRect(272, 16, 73, 22) << 140;
    QTest::newRow("dialog cancel button") << "FNowa.jpg" << QRect(280, 48, 65, 22) << 140;
}

void TestAssets::controlsLieOnLightGround()
{
    QFETCH(QString, name);
    QFETCH(QRect, area);
    QFETCH(int, lightest);
    const QImage image = decodeJpeg(readAsset(name));
    QVERIFY(!image.isNull());
    // The darkest pixel found must be at least as light as the row's threshold.
    QCOMPARE_GE(darkestIn(image, area), lightest);
}

void TestAssets::dialogStripeFillsTheGap()
{
    const QImage image = decodeJpeg(readAsset("FNowa.jpg"));
    const QRegion region = regionOf("FNowa.rgn");
    QVERIFY(!image.isNull() && !region.isEmpty());
    // Rows 6..207 are the rows where both dialog panels exist, so each of these rows has exactly
    // two spans.
    for (int y = 6; y <= 207; ++y) {
        const QList<Span> spans = spansOf(region, y, 350);
        QCOMPARE(spans.size(), 2);
        // The columns from the left span's exclusive end up to the right span's start lie outside
        // the region. For example, at row 6 the left span ends at 259 and the right one starts at
        // 263, so columns 259..262 must be nearly white.
        for (int x = spans[0].right; x < spans[1].left; ++x)
            QCOMPARE_GE(luma(image.pixel(x, y)), 225);
    }
}

// ---- Regions -----------------------------------------------------------------

void TestAssets::regionHeader_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("rects");
    QTest::addColumn<QRect>("bounds"); // left, top, right, bottom as QRect(l, t, r - l, b - t)
    QTest::newRow("main window") << "Forma.rgn" << 44 << QRect(1, 0, 564, 389);
    QTest::newRow("dialog") << "FNowa.rgn" << 177 << QRect(1, 0, 350, 213);
}

void TestAssets::regionHeader()
{
    QFETCH(QString, name);
    QFETCH(int, rects);
    QFETCH(QRect, bounds);
    const QByteArray bytes = readAsset(name);
    // The size is a 32-byte header plus 16 bytes per rectangle. For the main window that is 32 +
    // 16 * 44 = 736, and with the leading four-byte count the file holds 740 bytes.
    const quint32 n = 32 + 16 * quint32(rects);
    QCOMPARE(bytes.size(), qsizetype(4 + n));
    QCOMPARE(u32(bytes, 0), n);
    // After that prefix come the header size 32, type 1 (rectangles), the count and the rectangle
    // bytes, in the layout of the Windows RGNDATAHEADER.
    QCOMPARE(u32(bytes, 4), 32u);
    QCOMPARE(u32(bytes, 8), 1u);
    QCOMPARE(u32(bytes, 12), quint32(rects));
    QCOMPARE(u32(bytes, 16), 16u * quint32(rects));
    // The bounds are signed and their right and bottom are exclusive. QRect(1, 0, 564, 389) is
    // therefore stored as 1, 0, 565, 389.
    QCOMPARE(s32(bytes, 20), bounds.left());
    QCOMPARE(s32(bytes, 24), bounds.top());
    QCOMPARE(s32(bytes, 28), bounds.left() + bounds.width());
    QCOMPARE(s32(bytes, 32), bounds.top() + bounds.height());

    // The parser must agree with the raw fields: shaped, with the same count and bounds.
    const RegionData data = parseRegionData(bytes);
    QCOMPARE(data.status, RegionData::Status::Shaped);
    QCOMPARE(int(data.rects.size()), rects);
    QCOMPARE(data.region.boundingRect(), bounds);
}

void TestAssets::regionIsBanded_data()
{
    regionHeader_data();
}

// Bands from the top; within a band, rectangles of the same rows from the left that
// neither touch nor overlap; and no two touching bands alike, as they would merge.
void TestAssets::regionIsBanded()
{
    QFETCH(QString, name);
    const QList<QRect> rects = parseRegionData(readAsset(name)).rects;
    QVERIFY(!rects.isEmpty());
    // The first band must start at row 0.
    QCOMPARE(rects.first().top(), 0);
    QList<QList<QRect>> bands;
    for (const QRect& r : rects) {
        if (bands.isEmpty() || r.top() != bands.last().first().top()) {
            if (!bands.isEmpty())
                QCOMPARE(r.top(), bands.last().first().bottom() + 1);
            bands.append({r});
            continue;
        }
        const QRect before = bands.last().last();
        // Rectangles in one band share both top and bottom.
        QCOMPARE(r.bottom(), before.bottom());
        // QRect::right is inclusive, so this demands at least one uncovered column between
        // neighbouring rectangles.
        QVERIFY(r.left() > before.right() + 1);
        bands.last().append(r);
    }
    // Reduces a band to its column pairs so that neighbouring bands can be compared.
    const auto spans = [](const QList<QRect>& band) {
        QList<QPair<int, int>> s;
        for (const QRect& r : band)
            s.append({r.left(), r.right()});
        return s;
    };
    // Two touching bands with identical columns would merge into one. The message names both
    // starting rows.
    for (qsizetype i = 1; i < bands.size(); ++i)
        QVERIFY2(spans(bands[i]) != spans(bands[i - 1]),
                 qPrintable(QString("bands at rows %1 and %2 should be one")
                                .arg(bands[i - 1].first().top())
                                .arg(bands[i].first().top())));
}

void TestAssets::columnZeroIsOutside_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("height");
    QTest::newRow("main window") << "Forma.rgn" << 389;
    QTest::newRow("dialog") << "FNowa.rgn" << 213;
}

void TestAssets::columnZeroIsOutside()
{
    QFETCH(QString, name);
    QFETCH(int, height);
    const QRegion region = regionOf(name);
    QVERIFY(!region.isEmpty());
    // Column 0 must stay uncovered on every row, which matches the stored bounds starting at
    // column 1.
    for (int y = 0; y < height; ++y)
        QVERIFY2(!region.contains(QPoint(0, y)), qPrintable(QString("row %1").arg(y)));
}

void TestAssets::mainOutlineRows_data()
{
    QTest::addColumn<int>("firstRow");
    QTest::addColumn<int>("lastRow");
    QTest::addColumn<QList<Span>>("spans");
    // Shared by the rows where both tabs reach their full width. Right ends are exclusive.
    const QList<Span> tabs = {{38, 280}, {455, 538}};
    QTest::newRow("tops of the tabs") << 0 << 0 << QList<Span>{{42, 277}, {456, 537}};
    QTest::newRow("tabs at full width") << 9 << 13 << tabs;
    QTest::newRow("top of the body") << 14 << 14 << QList<Span>{{23, 542}};
    QTest::newRow("top corners, row 20") << 20 << 20 << QList<Span>{{10, 555}};
    QTest::newRow("top corners, row 26") << 26 << 26 << QList<Span>{{5, 560}};
    QTest::newRow("top corners' end") << 31 << 33 << QList<Span>{{2, 563}};
    QTest::newRow("body") << 34 << 368 << QList<Span>{{1, 565}};
    QTest::newRow("bottom corners, row 380") << 380 << 380 << QList<Span>{{8, 557}};
    QTest::newRow("bottom row") << 388 << 388 << QList<Span>{{21, 544}};
    // Row 389 lies just below the outline, so it must have no spans at all.
    QTest::newRow("below the window") << 389 << 389 << QList<Span>{};
}

void TestAssets::mainOutlineRows()
{
    QFETCH(int, firstRow);
    QFETCH(int, lastRow);
    QFETCH(QList<Span>, spans);
    const QRegion region = regionOf("Forma.rgn");
    QVERIFY(!region.isEmpty());
    for (int y = firstRow; y <= lastRow; ++y)
        QVERIFY2(spansOf(region, y, 564) == spans, qPrintable(QString("row %1").arg(y)));
}

// The title tab widens to its full width only at row 9, the button tab from row 2;
// the body's corners widen row by row to the top and narrow row by row to the bottom.
void TestAssets::mainTabsAndCorners()
{
    const QRegion region = regionOf("Forma.rgn");
    QVERIFY(!region.isEmpty());
    // Covers rows 1..13, where the two tabs stand apart above the body.
    for (int y = 1; y <= 13; ++y) {
        const QList<Span> spans = spansOf(region, y, 564);
        QCOMPARE(spans.size(), 2);
        // Each row's title-tab span must contain the span of the row above, so the tab only widens
        // going down.
        const Span before = spansOf(region, y - 1, 564)[0];
        QVERIFY(spans[0].left <= before.left && spans[0].right >= before.right);
        // The span equals the full tab width exactly when y is 9 or more.
        QCOMPARE(spans[0] == Span({38, 280}), y >= 9);
        if (y >= 2)
            QCOMPARE(spans[1], Span({455, 538}));
    }
    // Rows 15..34 must each contain the row above: the top corners widen downward.
    for (int y = 15; y <= 34; ++y) {
        const Span row = spansOf(region, y, 564)[0], above = spansOf(region, y - 1, 564)[0];
        QVERIFY(row.left <= above.left && row.right >= above.right);
    }
    // Rows 369..388 must each lie within the row above: the bottom corners narrow.
    for (int y = 369; y <= 388; ++y) {
        const Span row = spansOf(region, y, 564)[0], above = spansOf(region, y - 1, 564)[0];
        QVERIFY(row.left >= above.left && row.right <= above.right);
    }
}

void TestAssets::dialogOutlineRows_data()
{
    // -1: that end of the row is free to follow the curve or the slant.
    QTest::addColumn<int>("y");
    // Every end given here is exclusive, so a right end of 351 means the last covered column is
    // 350.
    QTest::addColumn<int>("leftStart");
    QTest::addColumn<int>("leftEnd");
    QTest::addColumn<int>("rightStart");
    QTest::addColumn<int>("rightEnd");
    QTest::newRow("top row: right panel only") << 0 << -1 << -1 << 263 << 333;
    QTest::newRow("row 3") << 3 << -1 << -1 << 263 << -1;
    QTest::newRow("left panel's top row") << 6 << 17 << 259 << -1 << -1;
    QTest::newRow("row 11") << 11 << -1 << 259 << -1 << -1;
    QTest::newRow("right panel at full width") << 17 << -1 << -1 << -1 << 351;
    QTest::newRow("left panel at full width") << 23 << 1 << -1 << -1 << 351;
    QTest::newRow("middle") << 100 << 1 << -1 << -1 << 351;
    QTest::newRow("right panel's bottom corner begins") << 190 << 1 << -1 << -1 << 349;
    QTest::newRow("left panel's bottom corner begins") << 196 << 2 << -1 << -1 << -1;
    QTest::newRow("row 203") << 203 << -1 << -1 << 295 << -1;
    QTest::newRow("row 206") << 206 << -1 << -1 << 295 << 334;
    QTest::newRow("right panel's last row") << 207 << -1 << -1 << 295 << 296;
    QTest::newRow("row 211: left panel only") << 211 << -1 << 292 << -1 << -1;
    QTest::newRow("bottom row") << 212 << 18 << 292 << -1 << -1;
}

void TestAssets::dialogOutlineRows()
{
    QFETCH(int, y);
    QFETCH(int, leftStart);
    QFETCH(int, leftEnd);
    QFETCH(int, rightStart);
    QFETCH(int, rightEnd);
    const QRegion region = regionOf("FNowa.rgn");
    QVERIFY(!region.isEmpty());
    const QList<Span> spans = spansOf(region, y, 350);
    // The left panel occupies rows 6 and below, the right panel rows 207 and above, so the
    // expected span count is 1 or 2.
    const bool hasLeft = y >= 6, hasRight = y <= 207;
    QCOMPARE(spans.size(), int(hasLeft) + int(hasRight));
    // An expectation of -1 matches any value.
    const auto check = [](int expected, int actual) { return expected < 0 || expected == actual; };
    if (hasLeft) {
        // When only one panel exists, first() and last() are the same span. The hasLeft and
        // hasRight flags decide which expectations apply.
        QVERIFY(check(leftStart, spans.first().left));
        QVERIFY(check(leftEnd, spans.first().right));
    }
    if (hasRight) {
        QVERIFY(check(rightStart, spans.last().left));
        QVERIFY(check(rightEnd, spans.last().right));
    }
}

// The left panel's end moves one column right every six or seven rows, from 259 at
// rows 6..11 to 292 at rows 211 and 212; the right panel's start follows 4 or 5
// columns further right, from 263 at rows 0..3 to 295 at rows 203..207.
void TestAssets::dialogGapSlants()
{
    const QRegion region = regionOf("FNowa.rgn");
    QVERIFY(!region.isEmpty());
    // leftEnd is the current exclusive end of the left panel, and runStart is the row where that
    // end was first seen.
    int leftEnd = 259, runStart = 6;
    for (int y = 6; y <= 212; ++y) {
        const int end = spansOf(region, y, 350).first().right;
        if (end != leftEnd) {
            // The end may only step one column to the right. For example, a change to 260 at row
            // 12 gives a run of 12 - 6 = 6.
            QCOMPARE(end, leftEnd + 1);
            const int run = y - runStart;
            // The first run, rows 6..11, must be exactly 6 rows long. Every later run must be 6 or
            // 7 rows.
            QVERIFY2(runStart == 6 ? run == 6 : (run == 6 || run == 7), qPrintable(QString("row %1").arg(y)));
            leftEnd = end;
            runStart = y;
        }
    }
    // 33 steps take the end from 259 to 292, and the last step happens at row 211.
    QCOMPARE(leftEnd, 292);
    QCOMPARE(runStart, 211);

    int rightStart = 263;
    for (int y = 0; y <= 207; ++y) {
        const QList<Span> spans = spansOf(region, y, 350);
        const int start = spans.last().left;
        // Going down, the right panel's start either stays put or moves one column right.
        QVERIFY(start == rightStart || start == rightStart + 1);
        rightStart = start;
        if (y <= 3)
            QCOMPARE(start, 263);
        if (y >= 203)
            QCOMPARE(start, 295);
        if (spans.size() == 2) {
            // The gap is the number of uncovered columns between the panels. It is measured only
            // on rows 6..207, where both panels exist.
            const int gap = start - spans.first().right;
            QVERIFY2(gap == 4 || gap == 5, qPrintable(QString("row %1: gap %2").arg(y).arg(gap)));
        }
    }
}

// ---- Icons and the WINNER picture --------------------------------------------

void TestAssets::icon()
{
    const QByteArray bytes = readAsset("MAINICON.ico");
    QVERIFY(bytes.size() >= 22);
    // ICONDIR: reserved, type 1 and one entry. The ICONDIRENTRY follows with 32 by 32 pixels and
    // 16 colours. Byte 9 (reserved) is not checked.
    QCOMPARE(u16(bytes, 0), 0);  // reserved
    QCOMPARE(u16(bytes, 2), 1);  // an icon
    QCOMPARE(u16(bytes, 4), 1);  // one image
    QCOMPARE(byteAt(bytes, 6), 32);
    QCOMPARE(byteAt(bytes, 7), 32);
    QCOMPARE(byteAt(bytes, 8), 16);
    QCOMPARE(u16(bytes, 10), 1); // planes
    QCOMPARE(u16(bytes, 12), 4); // bits per pixel
    const quint32 size = u32(bytes, 14), offset = u32(bytes, 18);
    // The image follows right after the 6-byte directory and one 16-byte entry.
    QCOMPARE(offset, 22u);
    // Header, 16 colours, 32 rows of 16 bytes of colour and of 4 bytes of mask.
    QCOMPARE(size, 40u + 16 * 4 + 32 * 16 + 32 * 4);
    QCOMPARE(bytes.size(), qsizetype(offset + size));

    QCOMPARE(u32(bytes, 22), 40u);
    QCOMPARE(s32(bytes, 26), 32);
    // The embedded BITMAPINFOHEADER doubles the height because it counts both colour rows and mask
    // rows.
    QCOMPARE(s32(bytes, 30), 64); // colour and mask rows together
    QCOMPARE(u16(bytes, 34), 1);
    QCOMPARE(u16(bytes, 36), 4);
    QCOMPARE(u32(bytes, 38), 0u); // BI_RGB
    // biClrUsed lies at 22 + 32. A value of 0 means the full 16 colours.
    const quint32 used = u32(bytes, 54);
    QVERIFY(used == 0 || used == 16);
    for (int i = 0; i < 16; ++i) {
        // The palette starts at 62 = 22 + 40. Entries are stored blue, green, red, reserved, hence
        // the reversed byte order below.
        const qsizetype at = 62 + 4 * i;
        QCOMPARE(qRgb(byteAt(bytes, at + 2), byteAt(bytes, at + 1), byteAt(bytes, at)), standardColours[i]);
    }

    // The mask leaves the corners see-through and covers the middle.
    const qsizetype mask = 62 + 16 * 4 + 32 * 16;
    const auto transparent = [&](int x, int y) {
        // Mask rows are stored bottom-up, hence 31 - y. Within a byte, bit 7 is the leftmost
        // pixel, and a set bit marks a see-through pixel.
        const int byte = byteAt(bytes, mask + (31 - y) * 4 + x / 8);
        return (byte >> (7 - x % 8)) & 1;
    };
    QVERIFY(transparent(0, 0) && transparent(31, 0) && transparent(0, 31) && transparent(31, 31));
    QVERIFY(!transparent(16, 16));
}

void TestAssets::themeIcons_data()
{
    QTest::addColumn<int>("size");
    // Each row is named after its size, for example "48".
    for (int size : {48, 64, 128, 256})
        QTest::addRow("%d", size) << size;
}

void TestAssets::themeIcons()
{
    QFETCH(int, size);
    // A missing file gives a null image, whose 0 by 0 size fails the next comparison.
    const QImage image(QStringLiteral(DORVEL_ASSETS "/icons/%1.png").arg(size));
    QCOMPARE(image.size(), QSize(size, size));
    QVERIFY(image.hasAlphaChannel());
    // The top-left corner must be fully transparent and the centre fully opaque.
    QCOMPARE(qAlpha(image.pixel(0, 0)), 0);
    QCOMPARE(qAlpha(image.pixel(size / 2, size / 2)), 255);
}

void TestAssets::winner()
{
    const QByteArray bytes = readAsset("WINNER.bmp");
    QVERIFY(bytes.size() >= 54);
    QCOMPARE(bytes.left(2), QByteArray("BM"));
    // The BITMAPFILEHEADER's size field must match the real file length.
    QCOMPARE(u32(bytes, 2), quint32(bytes.size()));
    const quint32 pixels = u32(bytes, 10);
    // The pixels start after the 14-byte file header, the 40-byte info header and 71 four-byte
    // palette entries: 338 bytes.
    QCOMPARE(pixels, 14u + 40u + 71u * 4);
    QCOMPARE(u32(bytes, 14), 40u); // BITMAPINFOHEADER
    QCOMPARE(s32(bytes, 18), 150);
    // A positive height means the rows are stored from the bottom up.
    QCOMPARE(s32(bytes, 22), 150); // rows from the bottom up
    QCOMPARE(u16(bytes, 26), 1);
    QCOMPARE(u16(bytes, 28), 8);
    QCOMPARE(u32(bytes, 30), 0u); // BI_RGB
    QCOMPARE(u32(bytes, 46), 71u);
    // Each row holds 150 one-byte indices, padded to 152 bytes, so the file must total 338 + 152 *
    // 150 = 23138 bytes.
    constexpr int rowBytes = 152; // 150 padded to a multiple of 4
    QCOMPARE(bytes.size(), qsizetype(pixels + rowBytes * 150));

    QList<QRgb> palette;
    for (int i = 0; i < 71; ++i) {
        const qsizetype at = 54 + 4 * i;
        palette.append(qRgb(byteAt(bytes, at + 2), byteAt(bytes, at + 1), byteAt(bytes, at)));
    }
    // All 71 palette entries must be distinct colours.
    QCOMPARE(QSet<QRgb>(palette.cbegin(), palette.cend()).size(), 71);

    // Every pixel of the picture's border is pure white.
    const auto colourAt = [&](int x, int y) {
        // QList::value returns 0 for an index past the palette. 0 is not white, so a stray index
        // in the border fails the check.
        return palette.value(byteAt(bytes, pixels + (149 - y) * rowBytes + x));
    };
    const QRgb white = qRgb(255, 255, 255);
    for (int i = 0; i < 150; ++i) {
        QCOMPARE(colourAt(i, 0), white);
        QCOMPARE(colourAt(i, 149), white);
        QCOMPARE(colourAt(0, i), white);
        QCOMPARE(colourAt(149, i), white);
    }
    // The centre pixel must not be white, so the picture is not blank.
    QVERIFY(colourAt(75, 75) != white);
}

// Runs with a QCoreApplication. QImage decoding and QRegion need no GUI application.
QTEST_GUILESS_MAIN(TestAssets)
#include "tst_assets.moc"
