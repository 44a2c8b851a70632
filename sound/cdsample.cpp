#include "sound/musicsample.h"

#include "platform/cdaudio/cdaudio.h"

#include <cstdlib>

CDTrackSample::~CDTrackSample()
{
    if (loaded)
        Stop();
}

bool CDTrackSample::Load(const std::string& name)
{
    // The track is set before Stop, so loading a track first stops whatever
    // the drive plays.
    track = std::atoi(name.c_str());
    Stop();
    // Only a track the drive reports as data is refused; when it cannot
    // tell, the track is tried.
    if (cd_is_audio(track) == 0) {
        track = -1;
        loaded = false;
        return false;
    }
    Loaded(name);
    return true;
}

void CDTrackSample::Play()
{
    if (track == -1)
        return;
    cd_play(track);
    playing = true;
}

void CDTrackSample::Pause()
{
    if (track != -1 && !cd_is_paused())
        cd_pause();
}

void CDTrackSample::Resume()
{
    if (track != -1 && cd_is_paused())
        cd_resume();
}

void CDTrackSample::Stop()
{
    if (track == -1)
        return;
    cd_stop();
    Stopped();
}
