// The two streamed kinds: MP3 and Ogg Vorbis songs, read from their files
// while they play and polled every frame, which is also how they tell that
// they have ended.
#include "sound/musicsample.h"

#include "platform/mp3stream/mp3stream.h"
#include "platform/oggstream/oggstream.h"
#include "sound/streamedfile.h"

namespace {

// The handle and the calls of one streamed kind.
template <class Kind>
struct StreamCalls;

template <>
struct StreamCalls<Mp3Sample> {
    static constexpr auto handle = &Mp3Sample::mp3;
    static constexpr auto open = open_mp3_file;
    static constexpr auto play = play_mp3_file;
    static constexpr auto poll = poll_mp3_file;
    static constexpr auto close = close_mp3_file;
    static void Pause(MP3FILE* file) { almp3_stop_mp3stream(file->stream); }
};

template <>
struct StreamCalls<OGGSample> {
    static constexpr auto handle = &OGGSample::ogg;
    static constexpr auto open = open_ogg_file;
    static constexpr auto play = play_ogg_file;
    static constexpr auto poll = poll_ogg_file;
    static constexpr auto close = close_ogg_file;
    static void Pause(OGGFILE* file) { alogg_stop_oggstream(file->stream); }
};

template <class Kind>
auto& Handle(StreamedSample<Kind>* sample)
{
    // The handle is a member of the derived class, so the base casts itself down to Kind.
    // Returning a reference lets Load assign the handle and Stop clear it.
    return static_cast<Kind*>(sample)->*StreamCalls<Kind>::handle;
}

}  // namespace

template <class Kind>
bool StreamedSample<Kind>::Load(const std::string& name)
{
    // Loading over an earlier song must close it first, or its file and stream would be lost when
    // the handle is overwritten.
    Stop();
    Handle(this) = StreamCalls<Kind>::open(name);
    if (!Handle(this))
        return false;
    Loaded(name);
    return true;
}

template <class Kind>
void StreamedSample<Kind>::Play()
{
    if (!Handle(this))
        return;
    StreamCalls<Kind>::play(Handle(this), kStreamBufferLength, 255, 128);
    playing = true;
}

template <class Kind>
void StreamedSample<Kind>::Pause()
{
    if (Handle(this))
        StreamCalls<Kind>::Pause(Handle(this));
}

template <class Kind>
void StreamedSample<Kind>::Resume()
{
    // Pause keeps both the file and the playing flag, so playing the same handle again is enough
    // to resume.
    Play();
}

template <class Kind>
void StreamedSample<Kind>::Stop()
{
    if (!Handle(this))
        return;
    StreamCalls<Kind>::close(Handle(this));
    Handle(this) = nullptr;
    Stopped();
}

template <class Kind>
void StreamedSample<Kind>::Update()
{
    // A non-zero poll means the song has ended. Only the flag drops here; the file stays open
    // until Stop.
    if (Handle(this) && StreamCalls<Kind>::poll(Handle(this)) != 0)
        playing = false;
}

// The template's bodies are in this source file, so both kinds are instantiated here for other
// files to link against.
template class StreamedSample<Mp3Sample>;
template class StreamedSample<OGGSample>;

Mp3Sample::~Mp3Sample()
{
    // Stop needs the handle, which is already gone by the time the base class destructor runs.
    if (loaded)
        Stop();
}

OGGSample::~OGGSample()
{
    if (loaded)
        Stop();
}
