#pragma once

// A compressed song file fed to its stream a chunk at a time: opening reads
// the first chunk and creates the stream from it, every poll refills the
// stream when it asks for data, closing closes both. Songs are never loaded
// whole; at most a couple of chunks are held at once.

#include <string>
#include <vector>

struct PACKFILE;
struct Mp3Stream;
struct OggStream;

// Bytes read from the file at a time, for the first chunk and every refill.
constexpr int kStreamChunk = 262144;
// Bytes of decoded sound the streams keep queued while playing.
constexpr int kStreamBufferLength = 524288;

// The bytes of a song that come before the rest of its file: those the
// opening read ahead of the first chunk (an Ogg file's headers), handed to
// the stream before any more is read.
struct SongLead {
    std::vector<unsigned char> lead;
    size_t leadUsed = 0;
};

struct MP3FILE : SongLead {
    PACKFILE* packfile = nullptr;
    Mp3Stream* stream = nullptr;
};

struct OGGFILE : SongLead {
    PACKFILE* packfile = nullptr;
    OggStream* stream = nullptr;
};

// Null when the file cannot be opened, is empty or holds no stream of its
// kind.
MP3FILE* open_mp3_file(const std::string& name);
void play_mp3_file(MP3FILE* file, int length, int volume, int pan);
// Refills the stream when it asks for data, then polls it: non-zero once
// the song has ended.
int poll_mp3_file(MP3FILE* file);
// Null is allowed.
void close_mp3_file(MP3FILE* file);

OGGFILE* open_ogg_file(const std::string& name);
void play_ogg_file(OGGFILE* file, int length, int volume, int pan);
int poll_ogg_file(OGGFILE* file);
void close_ogg_file(OGGFILE* file);
