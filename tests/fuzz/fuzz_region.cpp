// libFuzzer entry point for the stored-region parser. Besides faults, leaks and
// undefined behaviour, it stops on any accepted region that breaks the parser's
// promises: rectangles non-empty and inside the box, the region their union.
//
// Built with clang by tests/fuzz/CMakeLists.txt and run for a minute by
// `./build.sh test`; README.md ("Fuzzing") says how to run it longer. A failing input
// is replayed with: build-fuzz/tests/fuzz/fuzz_region FILE

#include "pictures/RegionData.h"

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
