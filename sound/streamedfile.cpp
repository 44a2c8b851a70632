#include "sound/streamedfile.h"

#include "platform/hostfs/hostfs.h"
#include "platform/mp3stream/mp3stream.h"
#include "platform/oggstream/oggstream.h"

#include <allegro.h>

#include <new>
#include <vector>

namespace {

// The stream calls of one format; the file handling around them is the
// same for both.
struct Mp3Calls {
    static constexpr auto create = almp3_create_mp3stream;
    static constexpr auto play = almp3_play_mp3stream;
    static constexpr auto getBuffer = almp3_get_mp3stream_buffer;
    static constexpr auto freeBuffer = almp3_free_mp3stream_buffer;
    static constexpr auto poll = almp3_poll_mp3stream;
    static constexpr auto destroy = almp3_destroy_mp3stream;
};

struct OggCalls {
    static constexpr auto create = alogg_create_oggstream;
    static constexpr auto play = alogg_play_oggstream;
    static constexpr auto getBuffer = alogg_get_oggstream_buffer;
    static constexpr auto freeBuffer = alogg_free_oggstream_buffer;
    static constexpr auto poll = alogg_poll_oggstream;
    static constexpr auto destroy = alogg_destroy_oggstream;
};

template <class Calls, class File>
File* Open(const std::string& name)
{
    File* file = new (std::nothrow) File;
    if (!file)
        return nullptr;
    file->packfile = pack_fopen(hostfs::ToHost(name).c_str(), "r");
    if (!file->packfile) {
        delete file;
        return nullptr;
    }
    std::vector<unsigned char> first(kStreamChunk);
    long got = pack_fread(first.data(), kStreamChunk, file->packfile);
    if (got > 0) {
        // A file shorter than a chunk is all in the first one: its last block.
        bool whole = got < kStreamChunk;
        file->stream = Calls::create(first.data(), static_cast<int>(got), whole ? -1 : 0);
    }
    if (!file->stream) {
        pack_fclose(file->packfile);
        delete file;
        return nullptr;
    }
    return file;
}

template <class Calls, class File>
int Poll(File* file)
{
    if (!file)
        return 1;
    if (void* buffer = Calls::getBuffer(file->stream)) {
        long got = pack_fread(buffer, kStreamChunk, file->packfile);
        Calls::freeBuffer(file->stream, got >= kStreamChunk ? -1 : static_cast<int>(got > 0 ? got : 0));
    }
    return Calls::poll(file->stream);
}

template <class Calls, class File>
void Close(File* file)
{
    if (!file)
        return;
    pack_fclose(file->packfile);
    Calls::destroy(file->stream);
    delete file;
}

}  // namespace

MP3FILE* open_mp3_file(const std::string& name)
{
    return Open<Mp3Calls, MP3FILE>(name);
}

void play_mp3_file(MP3FILE* file, int length, int volume, int pan)
{
    if (file)
        Mp3Calls::play(file->stream, length, volume, pan);
}

int poll_mp3_file(MP3FILE* file)
{
    return Poll<Mp3Calls>(file);
}

void close_mp3_file(MP3FILE* file)
{
    Close<Mp3Calls>(file);
}

OGGFILE* open_ogg_file(const std::string& name)
{
    return Open<OggCalls, OGGFILE>(name);
}

void play_ogg_file(OGGFILE* file, int length, int volume, int pan)
{
    if (file)
        OggCalls::play(file->stream, length, volume, pan);
}

int poll_ogg_file(OGGFILE* file)
{
    return Poll<OggCalls>(file);
}

void close_ogg_file(OGGFILE* file)
{
    Close<OggCalls>(file);
}
