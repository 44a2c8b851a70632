// The sound map from any bytes: its entries and the playlist it names (a
// small one that exists, so that a map naming it reads it too), then a
// sound played for every action code.
#include "sound/soundmanager.h"
#include "tests/fuzz/fuzzsupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::Start({"config/sounds.smp", "playlist.txt"});
    fuzz::Write("playlist.txt", "music\\a.wav\nmusic\\b.mp3\n");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::Write("config/sounds.smp", data, size);
    SoundManager sounds;
    sounds.Load("config\\sounds.smp");
    for (int code = -1; code <= 13; ++code)
        sounds.PlayEventSound(static_cast<EventCodes>(code));
    fuzz::BackToStart();
    return 0;
}
