#include "sound/musicsample.h"

#include "platform/hostfs/hostfs.h"

#include <allegro.h>

WaveSample::~WaveSample()
{
    if (loaded)
        Stop();
}

bool WaveSample::Load(const std::string& name)
{
    Stop();
    // The library reads the whole file and refuses one whose data is cut
    // short or whose header does not hold up.
    wave = load_wav(hostfs::ToHost(name).c_str());
    if (!wave)
        return false;
    Loaded(name);
    return true;
}

void WaveSample::Play()
{
    if (!wave)
        return;
    play_sample(wave, 255, 128, 1000, 0);
    playing = true;
}

void WaveSample::Stop()
{
    if (!wave)
        return;
    destroy_sample(wave);
    wave = nullptr;
    Stopped();
}
