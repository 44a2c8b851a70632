#include "platform/hostfs/fileview.h"

#include "platform/hostfs/hostfs.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

namespace hostfs {

namespace {

// The rest of the open file, read in blocks: for what cannot be mapped
// (an empty file, a pipe, a file system without mappings).
bool ReadRest(int fd, std::string* content)
{
    char block[64 * 1024];
    for (;;) {
        const ssize_t got = read(fd, block, sizeof block);
        if (got == 0)
            return true;
        if (got < 0)
            return false;
        content->append(block, static_cast<size_t>(got));
    }
}

}  // namespace

FileView::FileView(const std::string& path, Reading reading)
{
    const int fd = open(ToHost(path).c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return;
    struct stat info;
    if (fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0) {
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
    if (!m_open && ReadRest(fd, &m_copy)) {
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
