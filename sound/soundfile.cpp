#include "sound/soundfile.h"

#include "foundation/fileutil.h"

namespace {

MusicSample* NewSample(const std::string& kind)
{
    auto is = [&kind](const char* name) { return MatchString(kind.c_str(), name); };
    if (is("wav"))
        return new WaveSample;
    if (is("mp3"))
        return new Mp3Sample;
    if (is("ogg"))
        return new OGGSample;
    if (is("it") || is("xm") || is("s3m") || is("mod"))
        return new DUMBSample;
    if (kind.empty())
        return new CDTrackSample;
    return nullptr;
}

}  // namespace

SoundFile::~SoundFile()
{
    delete sample;
}

std::string SoundKind(const std::string& name)
{
    // A name such as "music.flac" has an extension of its own, unknown
    // here, rather than none: only a name without any is a CD track.
    size_t part = name.find_last_of("\\/");
    size_t dot = name.rfind('.');
    if (dot == std::string::npos || (part != std::string::npos && dot < part))
        return "";
    return name.substr(dot + 1);
}

bool SoundFile::Load(const std::string& name)
{
    delete sample;
    sample = NewSample(SoundKind(name));
    return sample && sample->Load(name);
}
