#include "pictures/JpegDecoder.h"

#include "pictures/JpegEscape.h"

#include <cstddef>

namespace {

// Level -1 is a warning: libjpeg met damaged or missing data and would go on with
// grey in its place. Higher levels are trace messages and say nothing about the data.
void escapeOnWarning(j_common_ptr info, int level)
{
    if (level < 0)
        escapeFromJpeg(info);
}

void limitScans(j_common_ptr info)
{
    if (reinterpret_cast<j_decompress_ptr>(info)->input_scan_number > MaxJpegScans)
        escapeFromJpeg(info);
}

// One libjpeg decompressor, destroyed however decoding ends. The two functions below
// that call setjmp take its parts by pointer and own nothing with a destructor, so a
// longjmp out of libjpeg skips no destructor.
class Decompressor {
public:
    Decompressor()
    {
        info.err = escapingErrors(errors);
        errors.base.emit_message = escapeOnWarning;
        progress.progress_monitor = limitScans;
    }
    ~Decompressor() { jpeg_destroy_decompress(&info); }
    Decompressor(const Decompressor&) = delete;
    Decompressor& operator=(const Decompressor&) = delete;

    // Zeroed: destroying it is safe even if its creation failed half-way.
    jpeg_decompress_struct info{};
    JpegEscape errors{};
    jpeg_progress_mgr progress{};
};

// Reads the header and starts decompressing to RGB; a progressive picture is read
// whole here, before any row is asked for.
bool start(jpeg_decompress_struct* info, jpeg_progress_mgr* progress,
           const unsigned char* bytes, unsigned long size)
{
    if (setjmp(reinterpret_cast<JpegEscape*>(info->err)->target))
        return false;
    jpeg_create_decompress(info);
    info->progress = progress; // creation clears every field but the error manager
    jpeg_mem_src(info, bytes, size);
    if (jpeg_read_header(info, TRUE) != JPEG_HEADER_OK)
        return false;
    if (info->image_width > MaxJpegSide || info->image_height > MaxJpegSide)
        return false;
    info->out_color_space = JCS_RGB;
    return jpeg_start_decompress(info) == TRUE;
}

// Decodes every row into `rows`, `stride` bytes apart, then reads on to the end
// marker, so that a picture cut short after its last row is refused too.
bool readRows(jpeg_decompress_struct* info, unsigned char* rows, qsizetype stride)
{
    if (setjmp(reinterpret_cast<JpegEscape*>(info->err)->target))
        return false;
    while (info->output_scanline < info->output_height) {
        JSAMPROW row = rows + info->output_scanline * stride;
        if (jpeg_read_scanlines(info, &row, 1) != 1)
            return false;
    }
    return jpeg_finish_decompress(info) == TRUE;
}

} // namespace

QImage decodeJpeg(QByteArrayView data)
{
    static_assert(sizeof(unsigned long) >= sizeof(qsizetype), "any buffer size fits libjpeg's");
    if (data.isEmpty())
        return {};
    Decompressor decompressor;
    jpeg_decompress_struct* info = &decompressor.info;
    if (!start(info, &decompressor.progress, reinterpret_cast<const unsigned char*>(data.data()),
               static_cast<unsigned long>(data.size())))
        return {};
    QImage picture(int(info->output_width), int(info->output_height), QImage::Format_RGB888);
    if (picture.isNull() || !readRows(info, picture.bits(), picture.bytesPerLine()))
        return {};
    return picture;
}
