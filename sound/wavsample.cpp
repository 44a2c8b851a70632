#include "sound/musicsample.h"

#include "sound/soundfilecheck.h"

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
    std::string host;
    if (!LibraryFileName(name, "WAV file", &host))
        return false;
    wave = load_wav(host.c_str());
    if (!wave) {
        ReportSoundFile("WAV file", name, "not a WAV file the library can play, or cut short");
        return false;
    }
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
