/*
 * Plays sounds on two channels, 1 for the clicks tied to event codes and 2 for music, and manages
 * the lifetime of both. An event code is looked up in Entries and its file handed to Play, which
 * replaces whatever the channel held; the playlist starts its songs through the same Play.
 * Shutdown drops the channels, and Init makes new ones.
 */
#include "sound/soundmanager.h"

#include "foundation/dirmanager.h"
#include "foundation/fileutil.h"
#include "platform/hostfs/hostfs.h"

#include <cstdlib>
#include <ctime>
#include <initializer_list>

namespace {

struct SoundMapRow {
    int code;
    const char* file;
};

// Every action from NEXT_GAME to ADD_TO_FAVORITES clicks; the screen
// changes and the shutdown are silent.
const SoundMapRow soundmap[] = {
    {NEXT_GAME, "sound\\click.wav"},     {PREV_GAME, "sound\\click.wav"},
    {NEXT_CATAGORY, "sound\\click.wav"}, {PREV_CATAGORY, "sound\\click.wav"},
    {SELECT, "sound\\click.wav"},        {EXIT, "sound\\click.wav"},
    {PAGEUP, "sound\\click.wav"},        {PAGEDOWN, "sound\\click.wav"},
    {NEXT_EMULATOR, "sound\\click.wav"}, {PREV_EMULATOR, "sound\\click.wav"},
    {NEXT_SONG, "sound\\click.wav"},     {PREV_SONG, "sound\\click.wav"},
    {ADD_TO_FAVORITES, "sound\\click.wav"},
};

std::string DefaultSoundMapFile()
{
    return "config" + pathsep + "soundmap.smp";
}

}  // namespace

SoundManager::SoundManager()
    : SoundMapFileName(DefaultSoundMapFile()), EventChannel(new SoundFile), MusicChannel(new SoundFile)
{
    // Seeds the rand() that Update uses to pick a random song.
    srand(static_cast<unsigned>(time(nullptr)));
    CreateDefault();
}

SoundManager::~SoundManager()
{
    Release();
    Shutdown();
}

int SoundManager::Startup()
{
    return 1;
}

void SoundManager::Init()
{
    DeleteChannels();
    EventChannel = new SoundFile;
    MusicChannel = new SoundFile;
    PlayMp3 = true;
    Random = true;
    srand(static_cast<unsigned>(time(nullptr)));
    SoundMapFileName = DefaultSoundMapFile();
    CreateDefault();
}

void SoundManager::CreateDefault()
{
    // The list holds plain pointers to these entries, so Release has to delete them.
    for (const SoundMapRow& row : soundmap)
        Entries.Add(new soundentry{row.code, row.file});
}

void SoundManager::Release()
{
    // The entries are reached through the list's nodes, so this loop must come before Destroy.
    for (ListItem* node = Entries.head; node; node = node->next)
        delete static_cast<soundentry*>(node->item);
    Entries.Destroy();
    ReleaseMP3PlayList();
}

void SoundManager::Shutdown()
{
    DeleteChannels();
}

void SoundManager::DeleteChannels()
{
    for (SoundFile** channel : {&EventChannel, &MusicChannel}) {
        if (!*channel)
            continue;
        if ((*channel)->sample) {
            (*channel)->sample->Stop();
            // The pointer is cleared after the delete because SoundFile's destructor deletes its
            // sample too; left set, it would be freed twice.
            delete (*channel)->sample;
            (*channel)->sample = nullptr;
        }
        delete *channel;
        *channel = nullptr;
    }
}

void SoundManager::ChangeToStartDir()
{
    const std::string& start = DirManager::Instance()->basepath;
    if (!start.empty())
        hostfs::ChangeDir(start);
}

// Between Shutdown and Init a channel has no holder; playing on it brings a
// new, empty one.
SoundFile* SoundManager::Channel(int channel)
{
    // The address of the member is taken, so that a holder made below is kept in the manager.
    // Numbers other than 1 and 2 give null, and Play then does nothing.
    SoundFile** holder = channel == 1 ? &EventChannel : channel == 2 ? &MusicChannel : nullptr;
    if (!holder)
        return nullptr;
    if (!*holder)
        *holder = new SoundFile;
    return *holder;
}

void SoundManager::Play(const std::string& file, int channel)
{
    ChangeToStartDir();
    SoundFile* holder = Channel(channel);
    if (!holder)
        return;
    // Load deletes the held sample and leaves stopping it to the caller.
    if (holder->sample)
        holder->sample->Stop();
    holder->Load(file);
    // A sample whose load failed holds nothing, so playing it plays nothing.
    if (holder->sample)
        holder->sample->Play();
}

void SoundManager::PlayEventSound(EventCodes code)
{
    // The first entry with the code wins; a code without an entry stays silent.
    for (ListItem* node = Entries.head; node; node = node->next) {
        auto* entry = static_cast<soundentry*>(node->item);
        if (entry && entry->EventCode == code) {
            Play(entry->SoundFile, 1);
            return;
        }
    }
}

void SoundManager::Pause()
{
    // The members are read directly, as Channel would create holders just to pause nothing. A WAV
    // sound ignores the call and plays on.
    for (SoundFile* channel : {EventChannel, MusicChannel}) {
        if (channel && channel->sample)
            channel->sample->Pause();
    }
}

void SoundManager::Resume()
{
    for (SoundFile* channel : {EventChannel, MusicChannel}) {
        if (channel && channel->sample)
            channel->sample->Resume();
    }
}
