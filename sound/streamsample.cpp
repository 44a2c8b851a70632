// The two streamed kinds: MP3 and Ogg Vorbis songs, read from their files
// while they play and polled every frame, which is also how they tell that
// they have ended.
#include "sound/musicsample.h"

#include "platform/mp3stream/mp3stream.h"
#include "platform/oggstream/oggstream.h"
#include "sound/streamedfile.h"

Mp3Sample::~Mp3Sample()
{
    if (loaded)
        Stop();
}

bool Mp3Sample::Load(const std::string& name)
{
    Stop();
    mp3 = open_mp3_file(name);
    if (!mp3)
        return false;
    Loaded(name);
    return true;
}

void Mp3Sample::Play()
{
    if (!mp3)
        return;
    play_mp3_file(mp3, kStreamBufferLength, 255, 128);
    playing = true;
}

void Mp3Sample::Pause()
{
    if (mp3)
        almp3_stop_mp3stream(mp3->stream);
}

void Mp3Sample::Resume()
{
    Play();
}

void Mp3Sample::Stop()
{
    if (!mp3)
        return;
    close_mp3_file(mp3);
    mp3 = nullptr;
    Stopped();
}

void Mp3Sample::Update()
{
    if (mp3 && poll_mp3_file(mp3) != 0)
        playing = false;
}

OGGSample::~OGGSample()
{
    if (loaded)
        Stop();
}

bool OGGSample::Load(const std::string& name)
{
    Stop();
    ogg = open_ogg_file(name);
    if (!ogg)
        return false;
    Loaded(name);
    return true;
}

void OGGSample::Play()
{
    if (!ogg)
        return;
    play_ogg_file(ogg, kStreamBufferLength, 255, 128);
    playing = true;
}

void OGGSample::Pause()
{
    if (ogg)
        alogg_stop_oggstream(ogg->stream);
}

void OGGSample::Resume()
{
    Play();
}

void OGGSample::Stop()
{
    if (!ogg)
        return;
    close_ogg_file(ogg);
    ogg = nullptr;
    Stopped();
}

void OGGSample::Update()
{
    if (ogg && poll_ogg_file(ogg) != 0)
        playing = false;
}
