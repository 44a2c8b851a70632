#include "platform/hostfs/fileview.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <mutex>

namespace hostfs {

// A live mapping, as the bus-error handler sees it.
struct Mapping {
    std::atomic<uintptr_t> begin{0};  // 0: the slot is free; 1: being filled
    std::atomic<uintptr_t> end{0};
    std::atomic<bool> lost{false};
};

namespace {

// The open file read into content: the size the gate found, which it
// checked against its kind's limit (fewer bytes if it has been cut since).
bool ReadAll(int fd, long long size, std::string* content)
{
    content->resize(static_cast<size_t>(size));
    size_t filled = 0;
    while (filled < content->size()) {
        const ssize_t got = read(fd, &(*content)[filled], content->size() - filled);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return false;
        if (got == 0)
            break;  // cut short while open: what is there
        filled += static_cast<size_t>(got);
    }
    content->resize(filled);
    return true;
}

// Below this a copy costs less than setting up a mapping and taking it down.
constexpr off_t kSmallestMapped = 64 * 1024;

// A fixed table, so that the handler finds a mapping without a lock or an
// allocation. More views alive at once than this are copies.
constexpr size_t kMappings = 64;
Mapping g_mappings[kMappings];

constexpr uintptr_t kClaimed = 1;

std::mutex g_handlerLock;
struct sigaction g_before;
long g_pageSize = 4096;

// A bus error on a page of a live view is a page its file lost: a page of
// zeros takes its place and the faulting read runs again, reading zeros.
// Any other bus error is handled as it would have been without this one.
void OnBusError(int signal, siginfo_t* info, void* context)
{
    const uintptr_t at = reinterpret_cast<uintptr_t>(info->si_addr);
    for (Mapping& mapping : g_mappings) {
        const uintptr_t begin = mapping.begin.load(std::memory_order_acquire);
        if (begin <= kClaimed || at < begin || at >= mapping.end.load(std::memory_order_acquire))
            continue;
        void* page = reinterpret_cast<void*>(at & ~static_cast<uintptr_t>(g_pageSize - 1));
        if (mmap(page, static_cast<size_t>(g_pageSize), PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED, -1, 0)
            == MAP_FAILED)
            break;
        mapping.lost.store(true, std::memory_order_release);
        return;
    }
    if (g_before.sa_flags & SA_SIGINFO) {
        if (g_before.sa_sigaction) {
            g_before.sa_sigaction(signal, info, context);
            return;
        }
    } else if (g_before.sa_handler != SIG_DFL && g_before.sa_handler != SIG_IGN) {
        g_before.sa_handler(signal);
        return;
    }
    // The faulting read runs again under the default action, which ends
    // the process as it would have.
    struct sigaction fallback = {};
    fallback.sa_handler = SIG_DFL;
    sigemptyset(&fallback.sa_mask);
    sigaction(SIGBUS, &fallback, nullptr);
}

// Installs the handler unless it is in place: a library may have put its
// own since, which then serves every bus error that is not a view's.
void CatchBusErrors()
{
    std::lock_guard<std::mutex> hold(g_handlerLock);
    struct sigaction current;
    if (sigaction(SIGBUS, nullptr, &current) == 0 && (current.sa_flags & SA_SIGINFO)
        && current.sa_sigaction == OnBusError)
        return;
    g_pageSize = sysconf(_SC_PAGESIZE);
    struct sigaction action = {};
    action.sa_sigaction = OnBusError;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_SIGINFO;
    sigaction(SIGBUS, &action, &g_before);
}

Mapping* TakeSlot(const void* data, size_t size)
{
    for (Mapping& mapping : g_mappings) {
        uintptr_t free = 0;
        if (!mapping.begin.compare_exchange_strong(free, kClaimed, std::memory_order_acq_rel))
            continue;
        mapping.end.store(reinterpret_cast<uintptr_t>(data) + size, std::memory_order_release);
        mapping.lost.store(false, std::memory_order_release);
        mapping.begin.store(reinterpret_cast<uintptr_t>(data), std::memory_order_release);
        return &mapping;
    }
    return nullptr;
}

}  // namespace

FileView::FileView(const std::string& path, Reading reading, FileKind kind) : m_file(path, kind)
{
    if (!m_file.IsOpen())
        return;
    const int fd = m_file.Descriptor();
    if (m_file.Size() >= kSmallestMapped) {
        CatchBusErrors();
        // A reader of every page has them all mapped in one call instead of
        // one fault each. A copy would cost fresh memory: a 40,000-game list
        // cache (9 MB) loaded in 29.5 ms read, 22.3 ms mapped.
        const int populate = reading == Reading::Whole ? MAP_POPULATE : 0;
        const size_t size = static_cast<size_t>(m_file.Size());
        void* map = mmap(nullptr, size, PROT_READ, MAP_PRIVATE | populate, fd, 0);
        if (map != MAP_FAILED) {
            m_mapping = TakeSlot(map, size);
            if (m_mapping) {
                m_data = static_cast<const char*>(map);
                m_size = size;
                m_open = true;
                return;
            }
            munmap(map, size);
        }
    }
    if (ReadAll(fd, m_file.Size(), &m_copy)) {
        m_data = m_copy.data();
        m_size = m_copy.size();
        m_open = true;
    }
}

FileView::~FileView()
{
    if (!m_mapping)
        return;
    // Freed first: a bus error at this address from now on is not this view's.
    m_mapping->begin.store(0, std::memory_order_release);
    munmap(const_cast<char*>(m_data), m_size);
}

bool FileView::CutShort() const
{
    if (!m_open)
        return false;
    if (m_mapping && m_mapping->lost.load(std::memory_order_acquire))
        return true;
    // Cut within its last page, a mapped file reads zeros there and raises
    // nothing; a copy was read up to wherever the file ended meanwhile.
    struct stat info;
    return fstat(m_file.Descriptor(), &info) == 0 && static_cast<unsigned long long>(info.st_size) < m_size;
}

}  // namespace hostfs
