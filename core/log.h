#pragma once

// The front end's only channel for reporting: every line goes to the text
// file "olvanti.log", opened and closed for each line so that the record is
// complete at every moment, also when the program stops abruptly or a child
// program runs. The first line of a run recreates the file.

// Appends one line: the clock() value as "%9d : ", then the message
// formatted as printf does, then a line feed. Text that is not itself a
// format (a file name, a message built at run time) goes through "%s".
void Log(const char* format, ...) __attribute__((format(printf, 1, 2)));

// The log file becomes directory + "olvanti.log"; the directory is expected
// to end in the separator "\". Opens and writes nothing.
void SetLogPath(const char* directory);
