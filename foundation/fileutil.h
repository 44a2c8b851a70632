#pragma once

// Small functions on file names and files used all over the front end.
//
// Paths are in the system's form, "\" between the names and a drive a
// letter and a colon; "/" separates names too, as in a host path such as
// /srv/cab/lists/arcade.xml, and every function here splits on both. A name has
// an extension only when its fourth character from the end is a dot.
//
// Signatures: functions that derive a text return a new std::string;
// functions that change a text in place take a std::string*; file contents
// go through FILE* opened by the caller (hostfs::Open). Every file name is
// opened through the host file layer. String lists are Lists of
// std::string* owned by the caller and freed with DelStrList.
//
//   std::string GetExtension(const std::string& name)      "PACMAN.ZIP" -> "ZIP"
//   bool HasExtension(const std::string& name)
//   std::string RemoveExtension(const std::string& name)   "PACMAN.ZIP" -> "PACMAN"
//   std::string ChangeExtension(const std::string& name, const std::string& ext)
//   std::string GetFileTitle(const std::string& name)      last four characters off
//   std::string GetFilePath(const std::string& path)       "C:\EMU\MAME.EXE" -> "C:\EMU\"
//   void FixPath(std::string* path)                         appends "\" ("/" after a "/") if missing
//   std::string GetFileName(const std::string& path)       "C:\EMU\MAME.EXE" -> "MAME.EXE"
//   std::string GetFileBase(const std::string& name)       "SF2.ZIP.BAK" -> "SF2"
//   int MyStrLen(const char* text)
//   bool MatchString(const char* a, const char* b)
//   void ToUpper(std::string* text)
//   void DelStrList(List& list)
//   void SetBasePath(const std::string& path)
//   std::string RelativeFile(const std::string& path)
//   std::string FileDateTime(const std::string& path)      ctime text or ""
//   long GetFileLength(const std::string& path)
//   long GetFileLength(FILE* file)
//   void FileCopy(const std::string& from, const std::string& to)
//   void SaveString(const std::string& text, FILE* file)
//   bool LoadString(std::string* text, FILE* file)
//   void SaveStringList(List* list, FILE* file)
//   void LoadStringList(List* list, FILE* file)
//   void GetDirListing(const std::string& arguments, List* list)

#include "foundation/listitem.h"

#include <cstdio>
#include <string>

// "\": every path of the system is built with it.
extern const std::string pathsep;
// The start directory, upper-cased; empty until SetBasePath.
extern std::string g_basepth;

// --- names (fileutil.cpp) ---

// "\" or "/".
bool IsPathSeparator(char c);

// The last three characters when the fourth from the end is "."; else "".
std::string GetExtension(const std::string& name);
bool HasExtension(const std::string& name);
// The name without its last four characters when the fourth from the end
// is "."; else the name unchanged.
std::string RemoveExtension(const std::string& name);
// The name with its last three characters (all of a shorter name) replaced
// by ext, whether or not a dot precedes them.
std::string ChangeExtension(const std::string& name, const std::string& ext);
// The name without its last four characters, whatever they are; "" for
// names shorter than four characters.
std::string GetFileTitle(const std::string& name);
// Up to and including the last "\"; "" when there is none.
std::string GetFilePath(const std::string& path);
// Appends "\" unless the text already ends in one. An empty text stays
// empty: a bare file name has no directory, so nothing moves away from the
// current one.
void FixPath(std::string* path);
// After the last "\"; all of the text when there is none.
std::string GetFileName(const std::string& path);
// Up to, not including, the first "."; all of the text when there is none.
std::string GetFileBase(const std::string& name);
// After the last "." of the last path part, of any length ("ART.JPEG" ->
// "JPEG"): the kind of file that picture and sound readers go by; "" when
// that part has no ".".
std::string GetLongExtension(const std::string& path);
// Length of text; 0 for none.
int MyStrLen(const char* text);
// Equal length and equal with A to Z taken as a to z; none is "".
bool MatchString(const char* a, const char* b);
// a to z become A to Z; every other byte, 0x80 to 0xFF included, stays.
void ToUpper(std::string* text);
// Deletes every std::string item (none items skipped), then the nodes.
void DelStrList(List& list);

// g_basepth = path, upper-cased.
void SetBasePath(const std::string& path);
// The rest of path after g_basepth when path begins with it (letter case
// ignored); otherwise path unchanged.
std::string RelativeFile(const std::string& path);

// --- files (filedata.cpp) ---

// The modification time as ctime text ("Thu Jan  1 00:00:00 1970\n");
// "" when the file cannot be examined.
std::string FileDateTime(const std::string& path);
// Size from the directory entry; 0 when the file cannot be examined.
long GetFileLength(const std::string& path);
// Size of an open file; leaves it positioned at its start. 0 for none.
long GetFileLength(FILE* file);
// Copies the bytes of from into to (created or replaced). Nothing happens
// when from cannot be opened or to cannot be created.
void FileCopy(const std::string& from, const std::string& to);
// The bytes of text up to its first zero byte, then one zero byte.
void SaveString(const std::string& text, FILE* file);
// Bytes up to a zero byte or the end of the file, without the zero byte,
// of any length. False, with text "", when the file was already at its end.
bool LoadString(std::string* text, FILE* file);
// The count as a 32-bit little-endian integer, then each string.
void SaveStringList(List* list, FILE* file);
// Reads a count and up to that many strings, appending each as a new
// string; stops at the end of the file whatever the count says.
void LoadStringList(List* list, FILE* file);

// --- listing (dirlisting.cpp) ---

// Appends the names that the command "dir /b" + arguments would list, one
// new string each, without line ends. The arguments are a blank, a pattern
// and an output redirection (" *.ZIP > "); switches ("/b") are passed over
// and only the pattern counts: a directory part (up to its last "\") and a
// name with "*" and "?" wildcards, compared without regard to letter case
// ("*.*" takes every name, as it does for the command). A pattern naming a
// directory lists all of it; no pattern lists the current directory. The
// listing is read directly, never through the shell.
void GetDirListing(const std::string& arguments, List* list);
