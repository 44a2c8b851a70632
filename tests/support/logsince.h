#pragma once

// The log of a test read a piece at a time, so that each check sees only
// what the step before it wrote.

#include <algorithm>
#include <cstddef>
#include <fstream>
#include <sstream>
#include <string>

// What "olvanti.log" in dir holds past its first `seen` bytes; `seen`
// becomes the log's whole size.
inline std::string LogSince(const std::string& dir, std::size_t& seen)
{
    std::ifstream file(dir + "/olvanti.log");
    std::stringstream all;
    all << file.rdbuf();
    const std::string text = all.str();
    const std::string fresh = text.substr(std::min(seen, text.size()));
    seen = text.size();
    return fresh;
}
