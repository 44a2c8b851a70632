#pragma once

// The front end's channel for reporting: every line goes to the text file
// "olvanti.log", opened and closed for each line so that the record is
// complete at every moment, also when the program stops abruptly or a child
// program runs. The first line of a run recreates the file. What keeps the
// cabinet from working is also told on the terminal (Tell).

#include <string>

// Appends one line: the time since the program started, in clock()'s units
// (CLOCKS_PER_SEC a second), as "%9d : ", then the message formatted as
// printf does, then a line feed. Line breaks that open or close the
// message are dropped (code written for other platforms ends its messages
// in "\n"), so no blank or unstamped line results; one inside the message
// is kept and continues it on the next line. Text that is not itself a
// format (a file name, a message built at run time) goes through "%s".
void Log(const char* format, ...) __attribute__((format(printf, 1, 2)));

// The log file becomes directory + "olvanti.log"; the directory is expected
// to end in the separator "\". Opens and writes nothing, unless standard
// error goes to the log: then it follows the log to its new place.
void SetLogPath(const char* directory);

// From now on, what the libraries and child programs write to standard
// error lands at the end of the log, unstamped, instead of on the terminal
// (sound libraries complain there about a missing card; the graphics
// library reports the signal that ended the program there).
void RouteStandardErrorToLog();

// What keeps the cabinet from working is said where the person who started
// the program looks, not only in a log they may not find: one line,
// "olvanti: " and the message, on the standard error the program was
// started with, also once standard error has been routed into the log.
// Tell logs the message as well; TellOnTerminal does not, for a start that
// must leave every file alone.
void Tell(const char* format, ...) __attribute__((format(printf, 1, 2)));
void TellOnTerminal(const std::string& message);
