/*
 * Tests the JPEG decoder on pictures that libjpeg writes in memory. Pictures of four coloured
 * quadrants are encoded baseline, with libjpeg's standard progression or with a script of a chosen
 * number of scans; the decoded size, format and one block per quadrant are then checked. The
 * second group takes empty, random, foreign, cut, garbled and oversized data, and every row must
 * decode to a null image. encodeJpeg drives a Compressor through libjpeg's usual order: error
 * manager, create, memory destination, picture fields, defaults, quality, sampling, scan script,
 * start, rows, finish. The byte helpers find the frame header (FF C0) and the first scan header
 * (FF DA), so data can be cut or changed at known places.
 */
#include "pictures/JpegDecoder.h"

#include <QBuffer>
#include <QPainter>
#include <QRandomGenerator>
#include <QtTest>

#include <cstdio>
#include <cstdlib>
#include <jpeglib.h>
#include <vector>

namespace {

// How a test picture is written: sequentially (baseline), with libjpeg's standard
// progression, or with a progressive script of that many scans (4 to 190).
constexpr int Sequential = 1;
// Zero and one are the two special scan counts; any count above Sequential is built by scanScript
// instead.
constexpr int StandardProgression = 0;

// A progressive script of `total` scans: the DC coefficients of all three components
// in one, then each component's AC coefficients cut into bands, one scan each.
std::vector<jpeg_scan_info> scanScript(int total)
{
    // The first scan carries only the DC coefficient (Ss = Se = 0) of all three components; the
    // fields are component count, component indexes, Ss, Se, Ah and Al.
    std::vector<jpeg_scan_info> script{{3, {0, 1, 2}, 0, 0, 0, 0}};
    for (int component = 0; component < 3; ++component) {
        // The total - 1 AC scans are split as evenly as possible, and the earlier components take
        // the remainder: for total 8, the 7 AC scans give 3, 2 and 2 bands.
        const int bands = (total - 1) / 3 + (component < (total - 1) % 3 ? 1 : 0);
        // Band b of n covers coefficients 1 + 63b/n to 63(b+1)/n in integer division, so the bands
        // touch without gaps and together span 1 to 63. For n = 3 that is 1–21, 22–42 and 43–63;
        // Ah = Al = 0 means no successive approximation.
        for (int band = 0; band < bands; ++band)
            script.push_back({1, {component}, 1 + 63 * band / bands, 63 * (band + 1) / bands, 0, 0});
    }
    return script;
}

// One libjpeg compressor writing to memory. Its errors end the test program with
// libjpeg's own message: it is only ever given valid pictures.
class Compressor {
public:
    Compressor()
    {
        // The error manager must be set before jpeg_create_compress, and the memory destination
        // after it, because it works on the initialised struct.
        info.err = jpeg_std_error(&errors);
        jpeg_create_compress(&info);
        // jpeg_mem_dest allocates the buffer with malloc and updates buffer and size as data is
        // written; that is why the destructor releases it with std::free.
        jpeg_mem_dest(&info, &buffer, &size);
    }
    ~Compressor()
    {
        jpeg_destroy_compress(&info);
        std::free(buffer);
    }
    // A copy would destroy the same compressor and free the same buffer twice, so copying is
    // deleted.
    Compressor(const Compressor&) = delete;
    Compressor& operator=(const Compressor&) = delete;

    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
};

QByteArray encodeJpeg(const QImage& picture, int scans = Sequential)
{
    // Three bytes per pixel in RGB order lets each scan line go to libjpeg unchanged as a JCS_RGB
    // row.
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB888);
    Compressor compressor;
    jpeg_compress_struct& info = compressor.info;
    info.image_width = JDIMENSION(rgb.width());
    info.image_height = JDIMENSION(rgb.height());
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    // jpeg_set_defaults reads in_color_space, so that field must be set first; it also resets
    // sampling and scans, so those overrides come after it.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 95, TRUE);
    // Colour at full resolution, so that every 8 x 8 block inside a quadrant keeps
    // the quadrant's colour.
    for (int i = 0; i < info.num_components; ++i)
        info.comp_info[i].h_samp_factor = info.comp_info[i].v_samp_factor = 1;
    // The script is declared outside the branch because libjpeg reads scan_info from
    // jpeg_start_compress through jpeg_finish_compress, so the vector must live until then.
    std::vector<jpeg_scan_info> script;
    if (scans == StandardProgression) {
        jpeg_simple_progression(&info);
    } else if (scans > Sequential) {
        script = scanScript(scans);
        info.scan_info = script.data();
        info.num_scans = int(script.size());
    }
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        // JSAMPROW is a non-const pointer, so the read-only scan line needs a const_cast.
        JSAMPROW row = const_cast<uchar*>(rgb.constScanLine(int(info.next_scanline)));
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    // QByteArray copies the bytes here, before the Compressor's destructor frees its buffer.
    return QByteArray(reinterpret_cast<const char*>(compressor.buffer), qsizetype(compressor.size));
}

// Red, green, blue and white quadrants, left to right and top to bottom.
const QColor quadrantColours[4]{Qt::red, Qt::green, Qt::blue, Qt::white};

// Bit 0 of the index picks the right half and index / 2 picks the bottom half. For odd sizes the
// extra column or row goes to the right or bottom quadrant: at 37 x 23, half is 18, so quadrant 1
// is 19 pixels wide.
QRect quadrant(QSize size, int index)
{
    const int half = size.width() / 2, middle = size.height() / 2;
    const int left = index % 2 ? half : 0, right = index % 2 ? size.width() : half;
    const int top = index / 2 ? middle : 0, bottom = index / 2 ? size.height() : middle;
    return QRect(left, top, right - left, bottom - top);
}

QImage quadrants(QSize size)
{
    QImage picture(size, QImage::Format_RGB888);
    QPainter painter(&picture);
    for (int i = 0; i < 4; ++i)
        painter.fillRect(quadrant(size, i), quadrantColours[i]);
    return picture;
}

// The 8 x 8 block nearest the quadrant's centre; its pixels are all one colour.
QPoint blockCentre(QRect quadrant)
{
    // The centre is rounded down to a multiple of 8 and 4 is added. For quadrant 0 of 64 x 48,
    // QRect(0, 0, 32, 24).center() is (15, 11), which gives (12, 12).
    return QPoint(quadrant.center().x() / 8 * 8 + 4, quadrant.center().y() / 8 * 8 + 4);
}

bool closeTo(QColor actual, QColor expected)
{
    // A tolerance of 6 per channel leaves room for lossy coding at quality 95.
    return qAbs(actual.red() - expected.red()) <= 6 && qAbs(actual.green() - expected.green()) <= 6
        && qAbs(actual.blue() - expected.blue()) <= 6;
}

QByteArray randomBytes(qsizetype size, quint32 seed)
{
    // A fixed seed makes each random row hold the same bytes on every run.
    QByteArray bytes(size, Qt::Uninitialized);
    QRandomGenerator generator(seed);
    for (char& byte : bytes)
        byte = char(generator.bounded(256));
    return bytes;
}

// `jpeg` with the picture size in its baseline frame header replaced.
QByteArray withClaimedSize(QByteArray jpeg, quint16 width, quint16 height)
{
    // After the two marker bytes come a two-byte length and one precision byte, then height and
    // width as big-endian 16-bit values at offsets 5 to 8. Q_ASSERT checks the find only in debug
    // builds.
    const qsizetype frame = jpeg.indexOf("\xFF\xC0");
    Q_ASSERT(frame >= 0);
    jpeg[frame + 5] = char(height >> 8);
    jpeg[frame + 6] = char(height & 0xFF);
    jpeg[frame + 7] = char(width >> 8);
    jpeg[frame + 8] = char(width & 0xFF);
    return jpeg;
}

// Where `jpeg`'s picture data begins: right after its first scan header.
qsizetype pictureDataStart(const QByteArray& jpeg)
{
    const qsizetype scan = jpeg.indexOf("\xFF\xDA");
    Q_ASSERT(scan >= 0);
    // The scan header length is big-endian and counts its own two bytes but not the marker, so the
    // data starts at the marker plus 2 plus the length.
    const int length = uchar(jpeg[scan + 2]) << 8 | uchar(jpeg[scan + 3]);
    return scan + 2 + length;
}

// Halfway between the start of the picture data and the end marker.
qsizetype middleOfPictureData(const QByteArray& jpeg)
{
    // Subtracting 2 leaves the two-byte end marker out of the range.
    return (pictureDataStart(jpeg) + jpeg.size() - 2) / 2;
}

} // namespace

class TestJpeg : public QObject {
    Q_OBJECT

private slots:
    void decodesPictures_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("scans");

        QTest::newRow("baseline") << QSize(64, 48) << Sequential;
        QTest::newRow("baseline, odd size") << QSize(37, 23) << Sequential;
        QTest::newRow("standard progression") << QSize(64, 48) << StandardProgression;
        QTest::newRow("progressive, 4 scans") << QSize(64, 48) << 4;
        // MaxJpegScans and MaxJpegSide are the decoder's limits; these rows sit exactly on them,
        // and the refusal rows below go one past them.
        QTest::newRow("progressive, the most scans") << QSize(64, 48) << MaxJpegScans;
        QTest::newRow("the widest") << QSize(MaxJpegSide, 32) << Sequential;
        QTest::newRow("the tallest") << QSize(32, MaxJpegSide) << Sequential;
    }

    void decodesPictures()
    {
        QFETCH(QSize, size);
        QFETCH(int, scans);

        // A full round trip: the test pattern is encoded by libjpeg, then decoded by the decoder
        // under test.
        const QImage picture = decodeJpeg(encodeJpeg(quadrants(size), scans));

        QCOMPARE(picture.size(), size);
        QCOMPARE(picture.format(), QImage::Format_RGB888);
        for (int i = 0; i < 4; ++i) {
            const QPoint at = blockCentre(quadrant(size, i));
            const QColor colour = picture.pixelColor(at);
            QVERIFY2(closeTo(colour, quadrantColours[i]),
                     qPrintable(QStringLiteral("(%1, %2) is %3").arg(at.x()).arg(at.y()).arg(colour.name())));
        }
    }

    void refusesDamagedData_data()
    {
        QTest::addColumn<QByteArray>("data");

        const QByteArray baseline = encodeJpeg(quadrants(QSize(64, 48)));
        const QByteArray progressive = encodeJpeg(quadrants(QSize(64, 48)), StandardProgression);

        QTest::newRow("empty") << QByteArray();
        QTest::newRow("random bytes") << randomBytes(4096, 1);
        QTest::newRow("start marker, then random bytes") << "\xFF\xD8" + randomBytes(4096, 2);
        QByteArray png;
        QBuffer pngBuffer(&png);
        pngBuffer.open(QIODevice::WriteOnly);
        quadrants(QSize(64, 48)).save(&pngBuffer, "PNG");
        QTest::newRow("a PNG") << png;

        QTest::newRow("cut after the scan header") << baseline.left(pictureDataStart(baseline));
        QTest::newRow("cut halfway") << baseline.left(middleOfPictureData(baseline));
        QTest::newRow("end marker missing") << baseline.chopped(2);
        // A comment marker FF FE with length 0x0010 promises 14 bytes of payload, but only "abc"
        // follows. The explicit size 7 keeps the embedded zero byte, and the end marker has
        // already been dropped.
        QTest::newRow("cut inside a comment after the picture")
            << baseline.chopped(2) + QByteArray("\xFF\xFE\x00\x10" "abc", 7);
        QTest::newRow("progressive, cut in its first scan")
            << progressive.left(pictureDataStart(progressive) + 4);
        QTest::newRow("progressive, cut halfway") << progressive.left(middleOfPictureData(progressive));

        QByteArray garbled = baseline;
        // Sixteen bytes of 0x55 contain no 0xFF, so they read as picture data with wrong content
        // rather than as a marker.
        garbled.replace(middleOfPictureData(baseline), 16, QByteArray(16, '\x55'));
        QTest::newRow("garbage in the middle") << garbled;
        // 0xFF followed by anything but 0 is a marker, which cannot occur inside picture data.
        QByteArray marked = baseline;
        marked.replace(middleOfPictureData(baseline), 2, "\xFF\x99");
        QTest::newRow("stray marker in the middle") << marked;
        QByteArray trailed = baseline;
        // The text is inserted just before the end marker, between the picture data and FF D9.
        trailed.insert(trailed.size() - 2, "garbage");
        QTest::newRow("garbage after the picture data") << trailed;

        // Only the frame header is rewritten, so the claimed size no longer matches the picture
        // data that follows.
        QTest::newRow("claims 60000 x 60000") << withClaimedSize(baseline, 60000, 60000);
        QTest::newRow("claims no width") << withClaimedSize(baseline, 0, 48);
        // libjpeg writes these files validly; only the size is one pixel over the decoder's limit.
        QTest::newRow("one pixel too wide") << encodeJpeg(quadrants(QSize(MaxJpegSide + 1, 16)));
        QTest::newRow("one pixel too tall") << encodeJpeg(quadrants(QSize(16, MaxJpegSide + 1)));
        // This script has one scan more than the decoder accepts, built through scanScript.
        QTest::newRow("one scan too many") << encodeJpeg(quadrants(QSize(64, 48)), MaxJpegScans + 1);
    }

    void refusesDamagedData()
    {
        QFETCH(QByteArray, data);

        // Each row must give a null image, whether the data is cut, garbled, foreign or over a
        // limit.
        QVERIFY(decodeJpeg(data).isNull());
    }
};

QTEST_GUILESS_MAIN(TestJpeg)
#include "tst_jpeg.moc"
