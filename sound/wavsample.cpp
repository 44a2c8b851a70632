#include "sound/musicsample.h"

#include "sound/soundfilecheck.h"
#include "sound/wavheader.h"

#include <allegro.h>

WaveSample::~WaveSample()
{
    if (loaded)
        Stop();
}

bool WaveSample::Load(const std::string& name)
{
    Stop();
    const char* kind = "WAV file";
    auto file = OpenSoundFile(name, kind, hostfs::FileKind::Sound);
    if (!file)
        return false;
    const std::string problem = WavHeaderProblem(file->Descriptor(), file->Size());
    if (!problem.empty()) {
        RefuseSoundFile(file.get(), kind, name, problem);
        return false;
    }
    // The library reads the whole file and refuses one whose data is cut
    // short or whose header does not hold up.
    wave = load_wav(file->LibraryName().c_str());
    if (!wave) {
        RefuseSoundFile(file.get(), kind, name, "not a WAV file the library can play, or cut short");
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
