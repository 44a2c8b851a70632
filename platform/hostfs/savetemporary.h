#pragma once

// The temporary files of a save (inside the host file layer only): the one
// place that knows their names, ".<name>.tmp<pid>-<n>" beside the file, so
// that what one save makes another can recognise.

#include <string>

namespace hostfs {

// Creates a new temporary file for the file `name` in the host directory
// `dir`, under a name no other save uses at the same moment; its
// descriptor, open for writing and reading back, or -1 with errno set.
int CreateTemporary(const std::string& dir, const std::string& name, std::string* temporary);

// Removes what saves of the file `name` in `dir` left when their process
// was ended inside them: regular files named exactly as this program names
// the file's temporaries, whose process no longer runs. A file of a process
// that still runs, or may run (a process id another program has taken
// since), stays; so does anything else.
void RemoveLeftoverTemporaries(const std::string& dir, const std::string& name);

}  // namespace hostfs
