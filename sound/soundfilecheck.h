#pragma once

// Every sound file passes here before a library opens it, and every sound
// file the front end has to do without is reported here, once.

#include <string>

// The host name of a sound file that a library may be handed; false when
// there is none, after reporting why. kind names the file in the report
// ("WAV file", "module", ...).
//
// Allegro's file functions step through a name by the width its UTF-8 lead
// bytes claim, without looking at the bytes stepped over: a name that ends
// inside a multibyte character has its terminator stepped over, and a "#"
// found in the memory beyond sends the library into its datafile-object
// path, which reads through a null pointer. A NUL byte inside the name
// would cut short the name the library sees. Both are refused, and so is a
// file that does not exist, before any library looks at the name.
bool LibraryFileName(const std::string& name, const char* kind, std::string* host);

// Logs "could not use KIND FILE: REASON", the first time only for each kind
// and file, so that a playlist coming round to a damaged song again, or an
// action fired again, does not fill the log.
void ReportSoundFile(const char* kind, const std::string& file, const std::string& reason);
