// dorvel-engine: the computer player for other programs, over standard input and
// output in the line protocol of computer/Protokol.h. The arena (bench/arena.py)
// plays it against itself.

#include "computer/Protokol.h"

#include <iostream>
#include <string>

int main()
{
    std::ios::sync_with_stdio(false);
    TProtokol protokol;
    std::string linia;
    while (!protokol.Koniec() && std::getline(std::cin, linia))
        std::cout << protokol.Odpowiedz(linia) << std::flush;
    return 0;
}
