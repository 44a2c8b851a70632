// The event map from any bytes: what a map that read writes reads back to
// the same file, and the owner's map file is never written over.
#include "input/eventmanager.h"
#include "tests/fuzz/fuzzsupport.h"
#include "tests/support/tempdir.h"

#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::Start({"config/inputs.evt", "config/saved.evt", "config/again.evt"});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    fuzz::Write("config/inputs.evt", bytes);
    EventManager events(fuzz::Host("config/inputs.evt"));
    if (ReadHostBytes(fuzz::Host("config/inputs.evt")) != bytes)
        std::abort();
    if (events.Events.empty())
        return 0;
    events.SaveXML(fuzz::Host("config/saved.evt"));
    EventManager again(fuzz::Host("config/saved.evt"));
    again.SaveXML(fuzz::Host("config/again.evt"));
    if (ReadHostBytes(fuzz::Host("config/saved.evt")) != ReadHostBytes(fuzz::Host("config/again.evt")))
        std::abort();
    return 0;
}
