#include "platform/hostfs/fileview.h"

#include "platform/hostfs/hostfs.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace hostfs {

namespace {

// The open file read into content: the size its entry gives, read
// straight in, or for what has none (a pipe) block by block to its end.
bool ReadAll(int fd, off_t size, std::string* content)
{
    if (size > 0) {
        content->resize(static_cast<size_t>(size));
        size_t filled = 0;
        while (filled < content->size()) {
            const ssize_t got = read(fd, &(*content)[filled], content->size() - filled);
            if (got < 0)
                return false;
            if (got == 0)
                break;  // cut short while open: what is there
            filled += static_cast<size_t>(got);
        }
        content->resize(filled);
        return true;
    }
    char block[16 * 1024];
    for (;;) {
        const ssize_t got = read(fd, block, sizeof block);
        if (got == 0)
            return true;
        if (got < 0)
            return false;
        content->append(block, static_cast<size_t>(got));
    }
}

// Below this a copy costs less than setting up a mapping and taking it down.
constexpr off_t kSmallestMapped = 64 * 1024;

}  // namespace

FileView::FileView(const std::string& path, Reading reading)
{
    // Opened as written first: a path that is there exactly so needs no
    // look at its directories.
    int fd = open(ToHostAsGiven(path).c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0 && errno == ENOENT)
        fd = open(ToHost(path).c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return;
    struct stat info;
    const bool regular = fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
    if (regular && info.st_size >= kSmallestMapped) {
        // A reader of every page has them all mapped in one call instead of
        // one fault each.
        const int populate = reading == Reading::Whole ? MAP_POPULATE : 0;
        void* map = mmap(nullptr, static_cast<size_t>(info.st_size), PROT_READ, MAP_PRIVATE | populate, fd, 0);
        if (map != MAP_FAILED) {
            m_data = static_cast<const char*>(map);
            m_size = static_cast<size_t>(info.st_size);
            m_mapped = true;
            m_open = true;
        }
    }
    if (!m_open && ReadAll(fd, regular ? info.st_size : 0, &m_copy)) {
        m_data = m_copy.data();
        m_size = m_copy.size();
        m_open = true;
    }
    close(fd);
}

FileView::~FileView()
{
    if (m_mapped)
        munmap(const_cast<char*>(m_data), m_size);
}

}  // namespace hostfs
