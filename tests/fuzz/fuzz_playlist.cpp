// A playlist from any bytes, then its songs started in turn as the frames
// start them: every name it holds is opened, whatever bytes the name has.
#include "sound/soundmanager.h"
#include "tests/fuzz/fuzzsupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::Start({"playlist.txt"});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::Write("playlist.txt", data, size);
    SoundManager sounds;
    sounds.Random = false;
    sounds.LoadMP3PlayList("playlist.txt");
    for (int i = 0; i < 4; ++i) {
        sounds.Update();
        sounds.NextSong();
    }
    fuzz::BackToStart();
    return 0;
}
