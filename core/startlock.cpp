#include "core/startlock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

StartLock LockStartDirectory(std::string* reason)
{
    // The directory itself carries the lock, so the owner's directory gains
    // no file. The descriptor stays open until the process ends, when the
    // system releases the lock even after a crash or SIGKILL. It is closed
    // on exec: an emulator started from the front end must not hold the
    // lock, or one still running after the front end died would keep the
    // next start out.
    const int fd = open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        *reason = std::strerror(errno);
        return StartLock::Unavailable;
    }
    if (flock(fd, LOCK_EX | LOCK_NB) == 0)
        return StartLock::Held;
    const int error = errno;
    close(fd);
    if (error == EWOULDBLOCK)
        return StartLock::HeldByAnother;
    *reason = std::strerror(error);
    return StartLock::Unavailable;
}
