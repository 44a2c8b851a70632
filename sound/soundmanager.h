#pragma once

// The front end's sounds: a short sound for each fired action and the
// background music. The sound map says which sound file belongs to which
// action code and names the playlist, a text file of music file names that
// play in order or at random. Two channels play at once, one for action
// sounds and one for music; each sounds one file at a time, so a new action
// sound cuts the last one and a new song cuts the current song.
//
// Nothing plays in the background: Update, once per frame, feeds the music
// streams and moves the playlist on when a song has ended.

#include "foundation/listitem.h"
#include "foundation/singleton.h"
#include "input/eventcodes.h"
#include "sound/soundfile.h"

#include <set>
#include <string>

// One row of the sound map.
struct soundentry {
    int EventCode;          // an EventCodes value
    std::string SoundFile;  // the sound's file name, of any length
};

class SoundManager : public Singleton<SoundManager> {
public:
    List Entries;                   // soundentry*, owned, in file order
    List PlayList;                  // std::string*, owned, in file order
    std::string PlayListFileName;   // as the sound map names it
    ListItem* CurrentSong = nullptr;
    std::string SoundMapFileName;   // the sound map in use
    bool PlayMp3 = true;            // the playlist plays by itself
    bool Random = true;             // at random rather than in order
    SoundFile* EventChannel = nullptr;  // channel 1, owned
    SoundFile* MusicChannel = nullptr;  // channel 2, owned

    // The default sound map, both channels, the random generator seeded.
    SoundManager();
    ~SoundManager();

    // 1; creating the manager is all the start-up there is.
    int Startup();
    // After Shutdown: new channels, the flags and the sound map's name as
    // at construction, and the default entries appended to Entries.
    void Init();
    // Appends the default entries: "sound\click.wav" for codes 0 to 12.
    void CreateDefault();
    // Reads a sound map and then its playlist. A file that cannot be read
    // or is no XML document changes nothing at all; the song that plays
    // goes on either way.
    void Load(const std::string& path);
    void Save(const std::string& path);
    // Reads the playlist file; the first name becomes the current song. A
    // file that cannot be opened leaves the playlist empty.
    void LoadMP3PlayList(const std::string& name);
    void ReleaseMP3PlayList();
    // Frees the entries and the playlist.
    void Release();
    // Stops and frees both channels' samples and the channels.
    void Shutdown();

    // Plays the file on channel 1 (actions) or 2 (music), replacing what
    // that channel played. Relative names are taken from the start
    // directory.
    void Play(const std::string& file, int channel);
    // The first entry for the code, played on channel 1; none: nothing.
    void PlayEventSound(EventCodes code);
    void Update();
    // The next or previous song, wrapping at the ends, whether or not the
    // playlist plays by itself; nothing when the playlist is empty.
    void NextSong();
    void PreviousSong();
    void Pause();
    void Resume();

private:
    static void ChangeToStartDir();
    SoundFile* Channel(int channel);
    void DeleteChannels();
    void StartSong();
    bool MayMoveOn();

    // Playlist entries that played nothing since a song was last heard: once
    // every entry is among them, the playlist stops moving on by itself
    // instead of opening a file every frame.
    std::set<const ListItem*> m_silentSongs;
    const ListItem* m_startedSong = nullptr;
    bool m_startedSongHeard = false;
};
