// A MAME list (either form: "game" or "machine" elements) from any bytes,
// imported into a game list, which is then written as the front end's own
// list and read back.
#include "catalogue/gamelist.h"
#include "tests/fuzz/fuzzsupport.h"

#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::Start({"mame.xml", "lists/imported.xml"});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::Write("mame.xml", data, size);
    GameList list;
    if (!list.ParseMameXML("mame.xml") || !list.Games.head)
        return 0;
    list.Save("lists\\imported.xml");
    GameList again;
    if (!again.Load("lists\\imported.xml") || again.Games.Count() != list.Games.Count())
        std::abort();
    return 0;
}
