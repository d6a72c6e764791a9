// libFuzzer entry point for the JPEG decoder: any bytes must be decoded or refused
// without a fault, a leak or undefined behaviour, and a decoded picture must keep
// within the decoder's bounds.
//
// Built with clang by tests/fuzz/CMakeLists.txt and run for a minute by
// `./build.sh test`; README.md ("Fuzzing") says how to run it longer. A failing input
// is replayed with: build-fuzz/tests/fuzz/fuzz_jpeg FILE

#include "pictures/JpegDecoder.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QImage picture = decodeJpeg(QByteArrayView(data, qsizetype(size)));
    if (!picture.isNull()
        && (picture.format() != QImage::Format_RGB888 || picture.width() > MaxJpegSide
            || picture.height() > MaxJpegSide))
        std::abort();
    return 0;
}
