// The playlist: a text file with one music file name (or CD track number)
// per line, and the choice of the song that comes next.
#include "sound/soundmanager.h"

#include "foundation/fileutil.h"
#include "platform/hostfs/readgate.h"
#include "sound/soundfilecheck.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// One line without its line end (LF, CR LF or a lone CR, as DOS, Linux and
// old Mac editors leave them), of any length. False at the end of the file.
bool ReadLine(FILE* file, std::string* line)
{
    line->clear();
    int c;
    while ((c = std::fgetc(file)) != EOF && c != '\n' && c != '\r')
        line->push_back(static_cast<char>(c));
    if (c == '\r') {
        int next = std::fgetc(file);
        if (next != '\n' && next != EOF)
            std::ungetc(next, file);
    }
    return c != EOF || !line->empty();
}

// A line of nothing but blanks names no file and no track; as an entry it
// would load as a CD track the drive cannot find and hold the music there.
bool IsBlank(const std::string& line)
{
    return line.find_first_not_of(" \t") == std::string::npos;
}

}  // namespace

void SoundManager::LoadMP3PlayList(const std::string& name)
{
    ReleaseMP3PlayList();
    // No playlist named, or none there, is the quiet way to have no music;
    // one that is there but cannot be read is worth a line.
    if (name.empty())
        return;
    hostfs::ReadableFile gate(name, hostfs::FileKind::Playlist);
    FILE* file = gate.TakeStream();
    if (!file) {
        if (!gate.Missing())
            ReportGateRefusal(gate, "playlist", name);
        return;
    }
    std::string line;
    int number = 0;
    while (ReadLine(file, &line)) {
        ++number;
        // No file name holds a NUL byte: such a line is damage, not a song.
        if (line.find('\0') != std::string::npos) {
            ReportSoundFile("playlist", name, "line " + std::to_string(number) + " holds a NUL byte");
        } else if (!IsBlank(line)) {
            PlayList.Add(new std::string(line));
        }
    }
    std::fclose(file);
    CurrentSong = PlayList.head;
    PlayListFileName = name;
}

void SoundManager::ReleaseMP3PlayList()
{
    DelStrList(PlayList);
    CurrentSong = nullptr;
    m_silentSongs.clear();
    m_startedSong = nullptr;
    m_startedSongHeard = false;
}

void SoundManager::Update()
{
    SoundFile* events = Channel(1);
    SoundFile* music = Channel(2);
    if (events->sample)
        events->sample->Update();
    if (music->sample)
        music->sample->Update();

    if (music->sample && music->sample->playing) {
        if (m_startedSong && !m_startedSongHeard) {
            m_startedSongHeard = true;
            m_silentSongs.clear();
        }
        return;
    }
    if (!PlayMp3 || !CurrentSong || PlayList.Count() == 0)
        return;
    if (!MayMoveOn())
        return;
    if (Random)
        CurrentSong = PlayList.GetListitem(rand() % PlayList.Count());
    else
        CurrentSong = CurrentSong->next ? CurrentSong->next : PlayList.head;
    StartSong();
}

// A song that was never heard playing (its file missing, unreadable or of
// no known kind, or its sound refused) joins the silent ones; a song heard
// clears them. With every entry silent, moving on would only open one file
// after another every frame: the playlist then waits for NEXT_SONG,
// PREV_SONG or a new playlist.
bool SoundManager::MayMoveOn()
{
    if (m_startedSong && !m_startedSongHeard)
        m_silentSongs.insert(m_startedSong);
    m_startedSong = nullptr;
    return static_cast<int>(m_silentSongs.size()) < PlayList.Count();
}

void SoundManager::NextSong()
{
    if (PlayList.Count() == 0)
        return;
    CurrentSong = CurrentSong && CurrentSong->next ? CurrentSong->next : PlayList.head;
    StartSong();
}

void SoundManager::PreviousSong()
{
    if (PlayList.Count() == 0)
        return;
    CurrentSong = CurrentSong && CurrentSong->prev ? CurrentSong->prev : PlayList.tail;
    StartSong();
}

void SoundManager::StartSong()
{
    m_startedSong = CurrentSong;
    m_startedSongHeard = false;
    const auto* name = static_cast<const std::string*>(CurrentSong->item);
    Play(name ? *name : std::string(), 2);
}
