#pragma once

// The holder of one sound channel: at most one sample at a time, of the kind
// the file name's extension names (letter case ignored): "wav", "mp3",
// "ogg", the modules "it", "xm", "s3m" and "mod", and no extension at all
// for a track of the CD ("5" is track 5).

#include "sound/musicsample.h"

#include <string>

class SoundFile {
public:
    MusicSample* sample = nullptr;  // owned, or none

    SoundFile() = default;
    ~SoundFile();
    SoundFile(const SoundFile&) = delete;
    SoundFile& operator=(const SoundFile&) = delete;

    // Replaces the held sample by a new one of the kind the name selects
    // and loads it; the result of that load. A name of another kind holds
    // no sample and gives false. The owner stops the held sample first.
    bool Load(const std::string& name);
};

// The extension that selects the kind: the text after the last "." of the
// name's last path part; "" when that part has no ".".
std::string SoundKind(const std::string& name);
