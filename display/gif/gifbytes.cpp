#include "display/gif/gifbytes.h"

#include "platform/hostfs/hostfs.h"

#include <cstdio>

namespace gif {

std::vector<uint8_t> ReadPackFile(PACKFILE* file, long size)
{
    // The size comes from the data file itself: read in chunks so that an
    // absurd size costs only the bytes that are really there.
    std::vector<uint8_t> data;
    uint8_t chunk[65536];
    while (file && size > 0) {
        long want = size < static_cast<long>(sizeof chunk) ? size : static_cast<long>(sizeof chunk);
        long got = pack_fread(chunk, want, file);
        if (got <= 0)
            break;
        data.insert(data.end(), chunk, chunk + got);
        size -= got;
    }
    return data;
}

bool WriteHostFile(const std::string& path, const std::vector<uint8_t>& data)
{
    // Through the one safe save, but without its log line: the GIF layer
    // stands alone (the fuzzing build links it without the front end), and
    // save_bitmap's caller hears of a failure through its result.
    return hostfs::SaveFile(path, std::string_view(reinterpret_cast<const char*>(data.data()), data.size()));
}

}  // namespace gif
