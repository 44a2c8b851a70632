#include "sound/soundfile.h"

#include "foundation/fileutil.h"
#include "platform/hostfs/readgate.h"
#include "sound/soundfilecheck.h"

#include <cstring>
#include <optional>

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

// Other names the kinds played here go by (".oga" is Debian's own for Ogg
// audio, ".wave" and ".mpga" are found too), with the kind each names most
// often. Such a file is taken by what its first bytes say it is.
const char* UsualKind(const std::string& kind)
{
    static const struct {
        const char* other;
        const char* usual;
    } names[] = {{"oga", "ogg"}, {"wave", "wav"}, {"mpga", "mp3"}};
    for (const auto& name : names)
        if (MatchString(kind.c_str(), name.other))
            return name.usual;
    return nullptr;
}

// The kind the file's first bytes show: "ogg", "wav", "mp3", or "" when
// they show none of these. When there is no such file, the usual kind: that
// sample's own load says so. When the file is there but cannot be read,
// nullopt, after saying why.
std::optional<std::string> KindByContent(const std::string& name, const char* usual)
{
    hostfs::ReadableFile file(name, hostfs::FileKind::Music);
    if (file.Missing())
        return usual;
    if (!file.IsOpen()) {
        ReportGateRefusal(file, "sound file", name);
        return std::nullopt;
    }
    unsigned char start[12] = {};
    const size_t got = hostfs::ReadAt(file.Descriptor(), 0, start, sizeof start);
    if (got >= 4 && std::memcmp(start, "OggS", 4) == 0)
        return "ogg";
    if (got >= 12 && std::memcmp(start, "RIFF", 4) == 0 && std::memcmp(start + 8, "WAVE", 4) == 0)
        return "wav";
    if (got >= 3 && (std::memcmp(start, "ID3", 3) == 0 || (start[0] == 0xff && (start[1] & 0xe0) == 0xe0)))
        return "mp3";
    return "";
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
    return GetLongExtension(name);
}

bool SoundFile::Load(const std::string& name)
{
    delete sample;
    std::string kind = SoundKind(name);
    if (const char* usual = UsualKind(kind)) {
        const std::optional<std::string> content = KindByContent(name, usual);
        if (!content || content->empty()) {
            sample = nullptr;
            if (content)
                ReportSoundFile("sound file", name, "its content is none of Ogg, WAV and MP3");
            return false;
        }
        kind = *content;
    }
    sample = NewSample(kind);
    if (!sample)
        ReportSoundFile("sound file", name,
                        "." + kind + " is none of the kinds played: wav, mp3, ogg (oga), it, xm, s3m and mod");
    return sample && sample->Load(name);
}
