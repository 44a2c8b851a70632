#pragma once

// Ground the readers' fuzz targets share: Allegro without a system driver,
// as the unit tests start it, and a scratch start directory of the
// target's own, where the reader finds the fuzzed file and writes whatever
// it writes. The log goes nowhere: a run makes millions of lines.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace fuzz {

// Once per process: Allegro, PNG reading, the text layer, and the scratch
// start directory holding these files ("/"-separated below it), each
// empty, so that the directory cache finds them whatever its first listing
// sees. The directory goes when the process ends.
void Start(const std::vector<std::string>& files = {});

// Host path of a file below the start directory.
std::string Host(const std::string& relative);

// Replaces the file's content with the bytes.
void Write(const std::string& relative, const uint8_t* data, size_t size);
void Write(const std::string& relative, const std::string& bytes);

// The start directory current again, wherever the reader left it.
void BackToStart();

}  // namespace fuzz
