#pragma once

// The chunks of a RIFF WAVE file, checked before the library reads it: the
// library takes the data chunk's size as it stands and allocates that much
// (a size of 0xFFFFFFF0 asks for 4 GB), so a size beyond what the file
// holds is refused here first.

#include <string>

// Why the open file (descriptor fd, size bytes) is no WAV file the library
// may be handed; "" when its header holds up.
std::string WavHeaderProblem(int fd, long long size);
