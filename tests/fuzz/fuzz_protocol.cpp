// libFuzzer entry point for the engine program's protocol (computer/Protokol.h). The
// input is a session, one command a line. Besides faults, leaks and undefined
// behaviour, it stops on an answer that is neither "= ..." nor "? ..." with its empty
// line, and on a refused line that changed anything.
//
// Built with clang by tests/fuzz/CMakeLists.txt and run for a minute by
// `./build.sh test`. A failing input is replayed with:
// build-fuzz/tests/fuzz/fuzz_protocol FILE

#include "computer/Protokol.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    TProtokol protokol;
    // A few playouts a genmove: the answers' form is what is checked, not their worth.
    protokol.UstawLimitRozgrywek(20);
    std::string_view sesja(reinterpret_cast<const char*>(data), size);
    while (!sesja.empty()) {
        const std::size_t koniec = sesja.find('\n');
        const std::string_view linia = sesja.substr(0, koniec);
        sesja.remove_prefix(koniec == std::string_view::npos ? sesja.size() : koniec + 1);

        const TProtokol::TStan przed = protokol.Stan();
        const std::string odpowiedz = protokol.Odpowiedz(linia);
        if (odpowiedz.empty()) {
            if (!(protokol.Stan() == przed))
                std::abort();
            continue;
        }
        const bool tak = odpowiedz.starts_with("=");
        if ((!tak && !odpowiedz.starts_with("? ")) || !odpowiedz.ends_with("\n\n")
            || odpowiedz.find("\n\n") != odpowiedz.size() - 2)
            std::abort();
        if ((!tak || linia.find("genmove") != std::string_view::npos) && !(protokol.Stan() == przed))
            std::abort();
    }
    return 0;
}
