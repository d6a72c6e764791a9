// libFuzzer entry point for the stored-region parser. Besides faults, leaks and
// undefined behaviour, it stops on any accepted region that breaks the parser's
// promises: rectangles non-empty and inside the box, the region their union.
//
// Built and run from the repository's top folder, with clang:
//   mkdir -p build-fuzz/region
//   clang++ -std=c++20 -g -O1 -fPIC -fsanitize=fuzzer,address,undefined \
//     -fno-sanitize-recover=undefined -I. $(pkg-config --cflags Qt6Gui) \
//     tests/fuzz/fuzz_region.cpp ui/RegionData.cpp \
//     -o build-fuzz/fuzz_region $(pkg-config --libs Qt6Gui)
//   build-fuzz/fuzz_region -max_total_time=30 build-fuzz/region tests/fuzz/corpus/region
// New inputs go to the first folder, so the seed corpus stays as it is.

#include "ui/RegionData.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const RegionData result = parseRegionData(QByteArrayView(data, qsizetype(size)));
    if (result.status != RegionData::Status::Shaped) {
        if (!result.rects.isEmpty() || !result.region.isEmpty())
            std::abort();
        return 0;
    }
    if (result.rects.isEmpty() || result.rects.size() > qsizetype(MaxRegionRects))
        std::abort();
    QRegion covered;
    for (const QRect& rect : result.rects) {
        if (rect.isEmpty() || !result.bounds.contains(rect))
            std::abort();
        covered |= rect;
    }
    if (!(covered ^ result.region).isEmpty())
        std::abort();
    return 0;
}
