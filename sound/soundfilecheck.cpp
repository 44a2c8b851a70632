/*
 * Opens a sound file through the read gate and turns each way it can fail into one log line; every
 * report ends in ReportSoundFile, whose static set is kept for the whole run.
 */
#include "sound/soundfilecheck.h"

#include "core/log.h"

#include <set>
#include <utility>

void ReportSoundFile(const char* kind, const std::string& file, const std::string& reason)
{
    static std::set<std::pair<std::string, std::string>> reported;
    // The reason is not part of the key: a later, different reason for the same kind and file
    // stays unlogged.
    if (!reported.insert({kind, file}).second)
        return;
    Log("could not use %s %s: %s", kind, file.c_str(), reason.c_str());
}

std::unique_ptr<hostfs::ReadableFile> OpenSoundFile(const std::string& name, const char* kind,
                                                    hostfs::FileKind size)
{
    if (name.find('\0') != std::string::npos) {
        ReportSoundFile(kind, name, "the name holds a NUL byte");
        return nullptr;
    }
    auto file = std::make_unique<hostfs::ReadableFile>(name, size);
    if (file->IsOpen())
        return file;
    if (file->Missing())
        ReportSoundFile(kind, name, "no such file");
    else
        ReportGateRefusal(*file, kind, name);
    return nullptr;
}

void ReportGateRefusal(const hostfs::ReadableFile& file, const char* kind, const std::string& name)
{
    if (!file.FailedBefore())
        ReportSoundFile(kind, name, file.Reason() + " (" + file.HostPath() + ")");
}

void RefuseSoundFile(hostfs::ReadableFile* file, const char* kind, const std::string& name,
                     const std::string& reason)
{
    // Marked on each refusal, even when the report below is a repeat and stays silent.
    file->MarkFailed();
    ReportSoundFile(kind, name, reason);
}
