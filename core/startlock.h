#pragma once

// One front end per start directory. Two would write the same favourites,
// positions and log over each other, and the second start would empty the
// first one's log.

#include <string>

enum class StartLock {
    Held,            // this process has the start directory for its run
    HeldByAnother,   // another front end runs there
    Unavailable,     // the host could not lock it; the run goes on unguarded
};

// Locks the current directory for as long as the process lives, without
// creating or writing anything in it. On Unavailable, *reason tells why.
StartLock LockStartDirectory(std::string* reason);
