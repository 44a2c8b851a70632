// The main configuration from any bytes: reading never fails the program,
// and what a read configuration writes reads back to the same file.
#include "core/olvantife.h"
#include "tests/fuzz/fuzzsupport.h"
#include "tests/support/tempdir.h"

#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::Start({"config/olvanti.ocf", "config/saved.ocf", "config/again.ocf"});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::Write("config/olvanti.ocf", data, size);
    OlvantiFE fe;
    fe.BasePath = OlvantiFE::Instance()->BasePath;
    if (!fe.LoadFE(fe.BasePath + "config\\olvanti.ocf"))
        return 0;
    fe.SaveFE("config\\saved.ocf");
    OlvantiFE again;
    again.BasePath = fe.BasePath;
    if (!again.LoadFE(fe.BasePath + "config\\saved.ocf"))
        std::abort();
    again.SaveFE("config\\again.ocf");
    if (ReadHostBytes(fuzz::Host("config/saved.ocf")) != ReadHostBytes(fuzz::Host("config/again.ocf")))
        std::abort();
    return 0;
}
