// libFuzzer entry point for the JPEG decoder: any bytes must be decoded or refused
// without a fault, a leak or undefined behaviour, and a decoded picture must keep
// within the decoder's bounds.
//
// Built and run from the repository's top folder, with clang:
//   mkdir -p build-fuzz/jpeg
//   clang++ -std=c++20 -g -O1 -fPIC -fsanitize=fuzzer,address,undefined \
//     -fno-sanitize-recover=undefined -I. $(pkg-config --cflags Qt6Gui) \
//     tests/fuzz/fuzz_jpeg.cpp pictures/JpegDecoder.cpp \
//     -o build-fuzz/fuzz_jpeg $(pkg-config --libs Qt6Gui) -ljpeg
//   build-fuzz/fuzz_jpeg -max_total_time=30 build-fuzz/jpeg tests/fuzz/corpus/jpeg
// New inputs go to the first folder, so the seed corpus stays as it is.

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
