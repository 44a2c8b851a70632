#include "sound/streamedfile.h"

#include "platform/audiostream/streamplayer.h"
#include "platform/mp3stream/mp3stream.h"
#include "platform/oggstream/oggheaderskim.h"
#include "platform/oggstream/oggstream.h"
#include "sound/soundfilecheck.h"

#include <allegro.h>

#include <algorithm>
#include <cstring>
#include <new>
#include <vector>

namespace {

// No bytes come before the first chunk of an MP3 file.
std::vector<unsigned char> NoLead(PACKFILE*)
{
    return {};
}

// An Ogg file's headers, its cover art stepped over unread.
std::vector<unsigned char> OggLead(PACKFILE* packfile)
{
    OggPageSource source{
        [packfile](unsigned char* dst, size_t count) {
            const long got = pack_fread(dst, static_cast<long>(count), packfile);
            return got > 0 ? static_cast<size_t>(got) : size_t{0};
        },
        [packfile](size_t count) { return pack_fseek(packfile, static_cast<int>(count)) == 0; },
    };
    return ReadOggHeaders(source, StreamPlayer::kMaxHeaderBytes);
}

// The stream calls of one format; the file handling around them is the
// same for both.
struct Mp3Calls {
    static constexpr auto create = almp3_create_mp3stream;
    static constexpr auto play = almp3_play_mp3stream;
    static constexpr auto getBuffer = almp3_get_mp3stream_buffer;
    static constexpr auto freeBuffer = almp3_free_mp3stream_buffer;
    static constexpr auto poll = almp3_poll_mp3stream;
    static constexpr auto destroy = almp3_destroy_mp3stream;
    static constexpr auto wantsHeaders = almp3_mp3stream_wants_headers;
    static constexpr auto lead = NoLead;
    static constexpr const char* kind = "MP3 file";
};

struct OggCalls {
    static constexpr auto create = alogg_create_oggstream;
    static constexpr auto play = alogg_play_oggstream;
    static constexpr auto getBuffer = alogg_get_oggstream_buffer;
    static constexpr auto freeBuffer = alogg_free_oggstream_buffer;
    static constexpr auto poll = alogg_poll_oggstream;
    static constexpr auto destroy = alogg_destroy_oggstream;
    static constexpr auto wantsHeaders = alogg_oggstream_wants_headers;
    static constexpr auto lead = OggLead;
    static constexpr const char* kind = "Ogg Vorbis file";
};

template <class Calls, class File>
void Close(File* file)
{
    if (!file)
        return;
    if (file->packfile)
        pack_fclose(file->packfile);
    Calls::destroy(file->stream);
    delete file;
}

// Up to count bytes of the song, the lead's first: how many (0 at the end).
template <class File>
long ReadSong(File* file, unsigned char* dst, long count)
{
    const size_t fromLead = std::min(static_cast<size_t>(count), file->lead.size() - file->leadUsed);
    if (fromLead > 0) {
        std::memcpy(dst, file->lead.data() + file->leadUsed, fromLead);
        file->leadUsed += fromLead;
        if (file->leadUsed == file->lead.size()) {
            std::vector<unsigned char>().swap(file->lead);
            file->leadUsed = 0;
        }
    }
    long got = static_cast<long>(fromLead);
    if (got < count) {
        const long more = pack_fread(dst + got, count - got, file->packfile);
        got += more > 0 ? more : 0;
    }
    return got;
}

// Hands the stream the next chunk of the file when it asks for one: -1 for a
// full chunk, which has more behind it, otherwise the count read (0 at the
// end of the file), which makes it the last block.
template <class Calls, class File>
void Refill(File* file)
{
    if (void* buffer = Calls::getBuffer(file->stream)) {
        long got = ReadSong(file, static_cast<unsigned char*>(buffer), kStreamChunk);
        Calls::freeBuffer(file->stream, got >= kStreamChunk ? -1 : static_cast<int>(got > 0 ? got : 0));
    }
}

// Why the file gives no stream, or null when it does: its first chunk, and
// as many after it as the stream's headers take, have been handed over.
template <class Calls, class File>
const char* StartStream(File* file)
{
    std::vector<unsigned char> first(kStreamChunk);
    long got = ReadSong(file, first.data(), kStreamChunk);
    if (got <= 0)
        return "the file is empty";
    // A file shorter than a chunk is all in the first one: its last block.
    bool whole = got < kStreamChunk;
    file->stream = Calls::create(first.data(), static_cast<int>(got), whole ? -1 : 0);
    if (!file->stream)
        return "no stream of its kind could be decoded from it";
    // Cover art or long comments put the headers beyond the first chunk.
    while (Calls::wantsHeaders(file->stream))
        Refill<Calls>(file);
    if (Calls::poll(file->stream) != 0)
        return "its headers run on to the end of the file or do not hold up";
    return nullptr;
}

template <class Calls, class File>
File* Open(const std::string& name)
{
    auto song = OpenSoundFile(name, Calls::kind, hostfs::FileKind::Music);
    if (!song)
        return nullptr;
    File* file = new (std::nothrow) File;
    if (!file)
        return nullptr;
    file->packfile = pack_fopen(song->LibraryName().c_str(), "r");
    const char* trouble = "it cannot be opened for reading";
    if (file->packfile) {
        file->lead = Calls::lead(file->packfile);
        trouble = StartStream<Calls>(file);
    }
    if (trouble) {
        RefuseSoundFile(song.get(), Calls::kind, name, trouble);
        Close<Calls>(file);
        return nullptr;
    }
    return file;
}

template <class Calls, class File>
int Poll(File* file)
{
    if (!file)
        return 1;
    Refill<Calls>(file);
    return Calls::poll(file->stream);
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
