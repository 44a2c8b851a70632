#pragma once

// Saving a file the program writes, with the failure reported: every writer
// goes through here, so a failed save always costs exactly one log line that
// names the file as the program knows it and as the host does, and why.

#include "platform/hostfs/hostfs.h"

#include <string>

class CMarkupSTL;

// hostfs::SaveFile; false, after the log line, when it failed.
bool SaveOrLog(const std::string& path, const hostfs::SaveWriter& write);
// The document in its written form; the reason of a failure also in
// *error for a caller that reports it itself.
bool SaveOrLog(const std::string& path, const CMarkupSTL& doc, hostfs::SaveError* error = nullptr);

// A file as a log line names it: as the program knows it, taken from the
// start directory when it lies there, and in brackets as the host sees it,
// absolute: "config\ARCADE.nfo (/srv/cab/config/ARCADE.nfo)". The host path
// is the path's own unless another (a link's target) is given.
std::string FileForLog(const std::string& path);
std::string FileForLog(const std::string& path, const std::string& hostPath);

// The log line of a failed save or directory creation: what was attempted,
// the file (FileForLog) and strerror of the code.
void LogWriteFailure(const char* what, const std::string& path, const std::string& hostPath, int code);
