#pragma once

// Reading a picture file into a bitmap at the display's depth. The file is
// opened through the read gate (a named pipe, a device or a file of
// gigabytes is refused unread), its header is checked before any decoder
// allocates for it, and each format goes to its decoder on that very file.
// A picture that fails is said once, with its reason, and is not decoded
// again until its file changes: elements ask for it at every rebuild.

struct BITMAP;

// The picture at the system path, or null (a missing file says nothing:
// artwork lookups try names that need not exist).
BITMAP* LoadPicture(const char* path);
