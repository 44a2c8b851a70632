#pragma once

// What a sound channel plays: one sound of one kind, loaded from its file,
// played, paused, resumed, stopped and polled once per frame. The kind comes
// from the file name (soundfile.h); each kind wraps the library that plays it.
//
// A sample sounds only while it holds its handle: Load takes it, Stop gives
// it back, and without it every other call does nothing. Only MP3 and Ogg
// Vorbis songs tell when they have ended (playing turns false); a WAV sound,
// a module and a CD track count as playing until they are stopped.

#include <string>

struct SAMPLE;
struct DUH;
struct AL_DUH_PLAYER;
struct MP3FILE;
struct OGGFILE;

class MusicSample {
public:
    std::string filename;  // the loaded file's name; "" until a load succeeds
    bool loaded = false;   // set by a successful Load, cleared by Stop
    bool playing = false;  // set by Play when there is something to play

    virtual ~MusicSample() = default;
    // True when the file loaded.
    virtual bool Load(const std::string& name) = 0;
    virtual void Play() = 0;
    virtual void Pause() = 0;
    virtual void Resume() = 0;
    // Stops the sound and gives the handle back.
    virtual void Stop() = 0;
    virtual void Update() {}

protected:
    void Loaded(const std::string& name)
    {
        filename = name;
        loaded = true;
    }
    void Stopped()
    {
        loaded = false;
        playing = false;
    }
};

// Each kind's destructor stops a sample that is still loaded, so that one
// deleted without Stop leaves no sound, stream or open file behind.

// A WAV file, loaded whole into a library sample.
class WaveSample : public MusicSample {
public:
    SAMPLE* wave = nullptr;

    ~WaveSample() override;
    bool Load(const std::string& name) override;
    void Play() override;
    void Pause() override {}
    void Resume() override {}
    void Stop() override;
};

// MP3 and Ogg Vorbis songs play alike, streamed from the file and polled
// every frame; only their formats' calls differ. Kind is the sample class:
// streamsample.cpp names its handle member (mp3, ogg) and those calls.
template <class Kind>
class StreamedSample : public MusicSample {
public:
    bool Load(const std::string& name) override;
    void Play() override;
    void Pause() override;
    void Resume() override;
    void Stop() override;
    void Update() override;
};

// An MP3 file, streamed from the file while it plays.
class Mp3Sample : public StreamedSample<Mp3Sample> {
public:
    MP3FILE* mp3 = nullptr;

    ~Mp3Sample() override;
};

// An Ogg Vorbis file, streamed from the file while it plays.
class OGGSample : public StreamedSample<OGGSample> {
public:
    OGGFILE* ogg = nullptr;

    ~OGGSample() override;
};

extern template class StreamedSample<Mp3Sample>;
extern template class StreamedSample<OGGSample>;

// A tracker module (IT, XM, S3M or MOD) played by the module player.
class DUMBSample : public MusicSample {
public:
    DUH* duh = nullptr;
    AL_DUH_PLAYER* player = nullptr;  // none until Play

    ~DUMBSample() override;
    bool Load(const std::string& name) override;
    void Play() override;
    void Pause() override;
    void Resume() override;
    void Stop() override;
    void Update() override;
};

// An audio track of the CD, played by the drive; the name is the track's
// number.
class CDTrackSample : public MusicSample {
public:
    int track = -1;  // -1: none

    ~CDTrackSample() override;
    bool Load(const std::string& name) override;
    void Play() override;
    void Pause() override;
    void Resume() override;
    void Stop() override;
};
