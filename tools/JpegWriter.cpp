#include "JpegWriter.h"

#include "pictures/JpegEscape.h"

#include <cstdlib>
#include <stdexcept>
#include <string>

namespace {

// The jump back to the one function that calls libjpeg, with libjpeg's message,
// which that function reports. `escape` comes first, so libjpeg's pointer converts.
struct ErrorManager {
    JpegEscape escape;
    char message[JMSG_LENGTH_MAX];
};

[[noreturn]] void onError(j_common_ptr info)
{
    (*info->err->format_message)(info, reinterpret_cast<ErrorManager*>(info->err)->message);
    escapeFromJpeg(info);
}

// Owns the compressor. jpeg_destroy_compress is safe on one that was never
// created, as long as it was zeroed, so the destructor may always call it.
struct Compressor {
    jpeg_compress_struct info{};
    ErrorManager errors{};

    Compressor()
    {
        info.err = escapingErrors(errors.escape);
        errors.escape.base.error_exit = onError;
    }
    ~Compressor() { jpeg_destroy_compress(&info); }
    Compressor(const Compressor&) = delete;
    Compressor& operator=(const Compressor&) = delete;
};

// The encoded bytes, which libjpeg allocates with malloc and grows as it writes.
struct OutputBuffer {
    unsigned char* data = nullptr;
    unsigned long size = 0;

    OutputBuffer() = default;
    ~OutputBuffer() { std::free(data); }
    OutputBuffer(const OutputBuffer&) = delete;
    OutputBuffer& operator=(const OutputBuffer&) = delete;
};

// Every libjpeg call happens here. After setjmp only trivially destructible
// locals live in this frame, so the error handler's jump skips no destructor;
// the objects that need releasing belong to the caller.
bool compress(Compressor& c, OutputBuffer& out, const QImage& rgb, int quality)
{
    if (setjmp(c.errors.escape.target))
        return false;

    jpeg_create_compress(&c.info);
    jpeg_mem_dest(&c.info, &out.data, &out.size);
    c.info.image_width = JDIMENSION(rgb.width());
    c.info.image_height = JDIMENSION(rgb.height());
    c.info.input_components = 3;
    c.info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&c.info);
    jpeg_set_quality(&c.info, quality, TRUE);

    c.info.write_JFIF_header = TRUE;
    c.info.JFIF_major_version = 1;
    c.info.JFIF_minor_version = 1;
    c.info.density_unit = 1; // dots per inch
    c.info.X_density = 150;
    c.info.Y_density = 150;
    // Full-resolution colour: the small coloured details (tabs, glyphs, stripe)
    // would smear with halved chroma.
    for (int i = 0; i < c.info.num_components; ++i) {
        c.info.comp_info[i].h_samp_factor = 1;
        c.info.comp_info[i].v_samp_factor = 1;
    }
    c.info.optimize_coding = TRUE;

    jpeg_start_compress(&c.info, TRUE);
    while (c.info.next_scanline < c.info.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(rgb.constScanLine(int(c.info.next_scanline)));
        jpeg_write_scanlines(&c.info, &row, 1);
    }
    jpeg_finish_compress(&c.info);
    return true;
}

} // namespace

QByteArray encodeJpeg(const QImage& image, int quality)
{
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    Compressor compressor;
    OutputBuffer out;
    if (!compress(compressor, out, rgb, quality))
        throw std::runtime_error(std::string("JPEG encoder: ") + compressor.errors.message);
    return QByteArray(reinterpret_cast<const char*>(out.data), qsizetype(out.size));
}
