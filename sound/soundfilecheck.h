#pragma once

// Every sound file passes here before a library opens it, and every sound
// file the front end has to do without is reported here, once.

#include "platform/hostfs/readgate.h"

#include <memory>
#include <string>

// The sound file opened through the read gate, for a library to be handed
// by its LibraryName(); null when there is none to use, after reporting why
// (nothing is reported again for a file that failed before and has not
// changed since). kind names the file in the report ("WAV file",
// "module", ...); size is the kind of file it is read as.
//
// The library sees only the name of the open file, never the configured
// one: Allegro's file functions step through a name by the width its UTF-8
// lead bytes claim, and one that ends inside a multibyte character sent
// them reading through a null pointer. A NUL byte inside the name would cut
// it short, so such a name is refused.
std::unique_ptr<hostfs::ReadableFile> OpenSoundFile(const std::string& name, const char* kind,
                                                    hostfs::FileKind size);

// The read gate refused the file (it is there): reports why, with its host
// path, unless that failure was reported before.
void ReportGateRefusal(const hostfs::ReadableFile& file, const char* kind, const std::string& name);

// The library could not use the file: reports why, and remembers it so
// that it is not read again until it changes.
void RefuseSoundFile(hostfs::ReadableFile* file, const char* kind, const std::string& name,
                     const std::string& reason);

// Logs "could not use KIND FILE: REASON", the first time only for each kind
// and file, so that a playlist coming round to a damaged song again, or an
// action fired again, does not fill the log.
void ReportSoundFile(const char* kind, const std::string& file, const std::string& reason);
