#pragma once

// The pages of an Ogg Vorbis file up to the end of its three headers, with
// an overlong comment header left unread.
//
// Cover art is carried in the comment header (a picture comment): a song
// with a 19 MB picture has a comment packet spread over some 300 pages, and
// libvorbisfile reads every byte of it, bit by bit, before the first sound,
// for a second and more in the frame it is opened in. Nothing here shows a
// song's comments, so a comment packet that runs on past the page it starts
// in is put in place of an empty one (no vendor, no comments) while its
// pages are stepped over unread: each keeps its number and flags but holds
// 255 bytes of nothing, so the pages after the headers follow on as the
// decoder expects. A comment that fits its page, and every other page,
// passes as it came.

#include <cstddef>
#include <functional>
#include <vector>

struct OggPageSource {
    // Reads up to count bytes into dst; how many (0 at the end).
    std::function<size_t(unsigned char* dst, size_t count)> read;
    // Steps over count bytes without reading them; false when it cannot.
    std::function<bool(size_t count)> skip;
};

// The file's bytes from its start to the end of the page on which its
// third Vorbis header ends, with an overlong comment put as above. Should
// the bytes stop being Ogg pages of one Vorbis stream before that (another
// format, damage, the end of the file), the bytes read so far come back as
// they are, and the decoder judges them with the rest of the file. No more
// than `limit` bytes of the file are gone through.
std::vector<unsigned char> ReadOggHeaders(const OggPageSource& source, size_t limit);
