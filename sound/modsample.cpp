#include "sound/musicsample.h"

#include "sound/soundfilecheck.h"

#include <aldumb.h>

namespace {

// The module loaders read through whatever file system was registered last
// and crash when there is none; the plain one takes host paths.
void RegisterFiles()
{
    static bool registered = false;
    if (!registered) {
        dumb_register_stdfiles();
        registered = true;
    }
}

}  // namespace

DUMBSample::~DUMBSample()
{
    if (loaded)
        Stop();
}

bool DUMBSample::Load(const std::string& name)
{
    Stop();
    RegisterFiles();
    // Every loader is tried whatever the extension says, so a module with
    // the wrong extension still plays.
    const char* kind = "module";
    auto file = OpenSoundFile(name, kind, hostfs::FileKind::Sound);
    if (!file)
        return false;
    const std::string library = file->LibraryName();
    duh = dumb_load_it(library.c_str());
    if (!duh)
        duh = dumb_load_xm(library.c_str());
    if (!duh)
        duh = dumb_load_s3m(library.c_str());
    if (!duh)
        duh = dumb_load_mod(library.c_str());
    if (!duh) {
        RefuseSoundFile(file.get(), kind, name, "none of the IT, XM, S3M and MOD loaders accepts it");
        return false;
    }
    Loaded(name);
    return true;
}

void DUMBSample::Play()
{
    if (!duh)
        return;
    player = al_start_duh(duh, 2, 0, 1.0f, 4096, 44100);
    playing = true;
}

void DUMBSample::Pause()
{
    if (player)
        al_pause_duh(player);
}

void DUMBSample::Resume()
{
    if (player)
        al_resume_duh(player);
}

void DUMBSample::Stop()
{
    if (!duh)
        return;
    if (player) {
        al_stop_duh(player);
        player = nullptr;
    }
    unload_duh(duh);
    duh = nullptr;
    Stopped();
}

void DUMBSample::Update()
{
    // The module's end is not reported: a module counts as playing until it
    // is stopped.
    if (player)
        al_poll_duh(player);
}
