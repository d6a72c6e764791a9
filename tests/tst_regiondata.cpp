/*
 * Builds little-endian region streams by hand and checks what parseRegionData makes of them. Each
 * stream is a 4-byte byte count, then that many bytes: a 32-byte header holding header size, kind,
 * rectangle count, list size and bounding box, followed by 16 bytes per rectangle. A well-formed
 * stream yields status Shaped, its rectangles as QRects in stream order, and their union as a
 * QRegion. Four zero bytes yield NoRegion. Every broken stream yields Refused, with empty rects
 * and an empty region, so no partial result ever leaks out.
 */
#include "pictures/RegionData.h"

#include <QtEndian>
#include <QtTest>

#include <climits>

namespace {

// A rectangle as the stream stores it: right and bottom excluded.
struct Box {
    qint32 left, top, right, bottom;
};

// Written little-endian whatever the host's byte order, so the streams are the same bytes on every
// machine.
void appendField(QByteArray& bytes, quint32 value)
{
    char field[4];
    qToLittleEndian(value, field);
    bytes.append(field, 4);
}

void appendBox(QByteArray& bytes, Box box)
{
    // A negative edge keeps its two's-complement bits through the unsigned cast, which is how the
    // extreme-coordinate rows below get INT_MIN into the stream.
    for (qint32 edge : {box.left, box.top, box.right, box.bottom})
        appendField(bytes, quint32(edge));
}

// A well-formed stream of `rects` within `bounds`, laid out as a window stores it.
QByteArray streamOf(Box bounds, const QList<Box>& rects)
{
    // Header fields in order: header size 32, kind 1, rectangle count, then list size at 16 bytes
    // a rectangle. For the four outline rectangles the data is 32 + 64 = 96 bytes, and the stream
    // is 100.
    QByteArray data;
    appendField(data, 32);
    appendField(data, 1);
    appendField(data, quint32(rects.size()));
    appendField(data, quint32(16 * rects.size()));
    appendBox(data, bounds);
    for (Box rect : rects)
        appendBox(data, rect);
    QByteArray stream;
    appendField(stream, quint32(data.size()));
    return stream + data;
}

// Offsets of the stream's fields.
enum Field { ByteCount = 0, HeaderSize = 4, Kind = 8, RectCount = 12, ListSize = 16 };

// Takes the stream by value and patches one field of the copy, so a case can break exactly one
// field of a valid stream.
QByteArray withField(QByteArray stream, int offset, quint32 value)
{
    qToLittleEndian(value, stream.data() + offset);
    return stream;
}

// A window in miniature: two tabs rising above a body with cut corners, and column 0
// left out, as in our windows.
const Box outlineBounds{1, 0, 9, 5};
// Right and bottom are excluded, so {2, 0, 4, 1} covers columns 2 and 3 of row 0, the first "##"
// of the picture's top row.
const QList<Box> outlineRects{{2, 0, 4, 1}, {6, 0, 8, 1}, {1, 1, 9, 4}, {2, 4, 8, 5}};
const QStringList outlinePicture{
    "..##..##..",
    ".########.",
    ".########.",
    ".########.",
    "..######..",
};

// The region drawn as rows of characters, '#' inside and '.' outside.
QStringList drawn(const QRegion& region, int width, int height)
{
    QStringList rows;
    for (int y = 0; y < height; ++y) {
        QString row;
        for (int x = 0; x < width; ++x)
            row += region.contains(QPoint(x, y)) ? u'#' : u'.';
        rows << row;
    }
    return rows;
}

// Keeps a valid first and last rectangle around the one under test, so any refusal comes from that
// rectangle alone.
QList<Box> withOneRect(Box rect)
{
    return {{2, 0, 4, 1}, rect, {2, 4, 8, 5}};
}

} // namespace

class TestRegionData : public QObject {
    Q_OBJECT

private slots:
    void readsStoredOutline()
    {
        const RegionData result = parseRegionData(streamOf(outlineBounds, outlineRects));

        QCOMPARE(result.status, RegionData::Status::Shaped);
        // Converting a Box to a QRect turns edges into a size: {1, 0, 9, 5} gives width 9 - 1 = 8
        // and height 5 - 0 = 5.
        QCOMPARE(result.bounds, QRect(1, 0, 8, 5));
        const QList<QRect> expected{QRect(2, 0, 2, 1), QRect(6, 0, 2, 1), QRect(1, 1, 8, 3),
                                    QRect(2, 4, 6, 1)};
        QCOMPARE(result.rects, expected);
        QCOMPARE(drawn(result.region, 10, 5), outlinePicture);
    }

    void unitesOverlappingRectanglesInAnyOrder()
    {
        // Overlaps and an unsorted order must still give the same union. The rectangles stay in
        // stream order: the first, {2, 3, 8, 5}, comes back as QRect(2, 3, 6, 2).
        const QList<Box> overlapping{{2, 3, 8, 5}, {6, 0, 8, 4}, {1, 1, 9, 4}, {2, 0, 4, 2}};
        const RegionData result = parseRegionData(streamOf(outlineBounds, overlapping));

        QCOMPARE(result.status, RegionData::Status::Shaped);
        QCOMPARE(result.rects.size(), 4);
        QCOMPARE(result.rects.first(), QRect(2, 3, 6, 2));
        QCOMPARE(drawn(result.region, 10, 5), outlinePicture);
    }

    void zeroCountMeansNoRegion()
    {
        // A byte count of zero with no data after it means the window has no region, which is not
        // a refusal.
        const RegionData result = parseRegionData(QByteArray(4, '\0'));

        QCOMPARE(result.status, RegionData::Status::NoRegion);
        QVERIFY(result.rects.isEmpty());
        QVERIFY(result.region.isEmpty());
    }

    void acceptsLimits_data()
    {
        QTest::addColumn<QByteArray>("stream");
        QTest::addColumn<int>("rectCount");
        QTest::addColumn<QRect>("extent");

        QList<Box> rows;
        // Each rectangle is one row high and 1 to 7 columns wide, so MaxRegionRects of them fill a
        // box 7 wide and MaxRegionRects high.
        for (qint32 y = 0; y < qint32(MaxRegionRects); ++y)
            rows.append({0, y, 1 + y % 7, y + 1});
        QTest::newRow("the most rectangles")
            << streamOf({0, 0, 7, qint32(MaxRegionRects)}, rows) << int(MaxRegionRects)
            << QRect(0, 0, 7, int(MaxRegionRects));

        // The widest accepted extent runs from -far to far, which is 2 * far across in both
        // directions.
        const qint32 far = MaxRegionCoordinate;
        QTest::newRow("the farthest coordinates")
            << streamOf({-far, -far, far, far}, {{-far, -far, far, far}}) << 1
            << QRect(-far, -far, 2 * far, 2 * far);
    }

    void acceptsLimits()
    {
        QFETCH(QByteArray, stream);
        QFETCH(int, rectCount);
        QFETCH(QRect, extent);

        const RegionData result = parseRegionData(stream);

        QCOMPARE(result.status, RegionData::Status::Shaped);
        QCOMPARE(result.rects.size(), rectCount);
        QCOMPARE(result.region.boundingRect(), extent);
    }

    void refusesBrokenStreams_data()
    {
        QTest::addColumn<QByteArray>("stream");

        const QByteArray valid = streamOf(outlineBounds, outlineRects);
        const QByteArray noRects = streamOf(outlineBounds, {});

        QTest::newRow("empty") << QByteArray();
        QTest::newRow("too short for the count") << QByteArray(3, '\0');
        // The byte count now asks for one byte more than the stream holds.
        QTest::newRow("count larger than the data") << valid.chopped(1);
        QTest::newRow("count of 4 GiB") << withField(valid, ByteCount, 0xFFFFFFFF);
        QTest::newRow("trailing byte") << valid + '\0';
        // Zero count followed by one extra byte: the data must be exactly as long as declared,
        // even when there is no region.
        QTest::newRow("no region, trailing byte") << QByteArray(5, '\0');
        QTest::newRow("count smaller than a header")
            << withField(valid.left(4 + 16), ByteCount, 16);
        QTest::newRow("header size 40") << withField(valid, HeaderSize, 40);
        QTest::newRow("kind 2") << withField(valid, Kind, 2);
        // Four rectangles need a list size of 64, not 48.
        QTest::newRow("list size disagrees with the count") << withField(valid, ListSize, 48);
        QTest::newRow("count and size agree, byte count does not")
            << withField(withField(valid, RectCount, 3), ListSize, 48);
        QTest::newRow("no rectangles") << noRects;
        // 16 * R wraps to 0 in 32 bits, which would make header and byte count agree.
        QTest::newRow("rectangle count that wraps")
            << withField(withField(noRects, RectCount, 0x10000000), ListSize, 0);

        // One rectangle past the limit; each rectangle is inside the bounds, so only the count can
        // refuse it.
        QList<Box> tooMany(MaxRegionRects + 1, Box{1, 0, 2, 1});
        QTest::newRow("one rectangle too many") << streamOf(outlineBounds, tooMany);

        QTest::newRow("rectangle left of the box") << streamOf(outlineBounds, withOneRect({0, 1, 9, 4}));
        QTest::newRow("rectangle right of the box") << streamOf(outlineBounds, withOneRect({1, 1, 10, 4}));
        QTest::newRow("rectangle above the box") << streamOf(outlineBounds, withOneRect({1, -1, 9, 4}));
        QTest::newRow("rectangle below the box") << streamOf(outlineBounds, withOneRect({1, 1, 9, 6}));
        // Rectangles with zero width, zero height, or edges swapped are refused, not read as empty
        // or flipped.
        QTest::newRow("rectangle of no width") << streamOf(outlineBounds, withOneRect({3, 1, 3, 4}));
        QTest::newRow("rectangle of no height") << streamOf(outlineBounds, withOneRect({1, 2, 9, 2}));
        QTest::newRow("rectangle inside out") << streamOf(outlineBounds, withOneRect({9, 4, 1, 1}));

        // A bounding box of no width is refused even though its rectangle is well-formed.
        QTest::newRow("empty bounding box") << streamOf({1, 0, 1, 5}, {{1, 0, 2, 1}});
        const qint32 beyond = MaxRegionCoordinate + 1;
        QTest::newRow("bounding box beyond reach")
            << streamOf({0, 0, beyond, 5}, {{0, 0, 1, 1}});
        // right - left overflows int here.
        QTest::newRow("extreme coordinates")
            << streamOf({INT_MIN, INT_MIN, INT_MAX, INT_MAX}, {{INT_MIN, INT_MIN, INT_MAX, INT_MAX}});
    }

    void refusesBrokenStreams()
    {
        QFETCH(QByteArray, stream);

        const RegionData result = parseRegionData(stream);

        QCOMPARE(result.status, RegionData::Status::Refused);
        QVERIFY(result.rects.isEmpty());
        QVERIFY(result.region.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestRegionData)
#include "tst_regiondata.moc"
