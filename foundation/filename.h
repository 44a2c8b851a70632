#pragma once

// A file name split into its parts, by the rules of fileutil.h:
// C:\EMU\MAME.EXE gives path C:\EMU\, title MAME, ext EXE, name MAME.EXE;
// /srv/cab/lists/arcade.xml gives path /srv/cab/lists/ and title arcade.

#include <string>

class FileName {
public:
    std::string path;   // directory part with its trailing separator; "" for a bare name
    std::string title;  // file name without a three-letter extension
    std::string ext;    // the three-letter extension without the dot, or ""
    std::string name;   // title + "." + ext (the dot stands even when ext is "")
    std::string full;   // path + name; set only by Set(p, true)

    FileName() = default;
    FileName(const std::string& p, bool withFull);

    void Set(const std::string& p, bool withFull);
};
