/*
 * Reads file times and sizes, copies files and stores strings as zero-terminated bytes.
 * SaveStringList and LoadStringList put a count in front of what SaveString and LoadString handle,
 * so both sides must keep the same layout.
 */
#include "foundation/fileutil.h"

#include "foundation/savefile.h"
#include "platform/hostfs/hostfs.h"

#include <cstdint>
#include <ctime>

std::string FileDateTime(const std::string& path)
{
    hostfs::FileInfo info;
    if (!hostfs::Stat(path, &info))
        return "";
    // ctime_r needs 26 bytes; the rest is room for years past 9999.
    char text[64];
    if (!ctime_r(&info.modified, text))
        return "";
    return text;
}

long GetFileLength(const std::string& path)
{
    hostfs::FileInfo info;
    return hostfs::Stat(path, &info) ? static_cast<long>(info.size) : 0;
}

long GetFileLength(FILE* file)
{
    if (!file)
        return 0;
    std::fseek(file, 0, SEEK_END);
    long length = std::ftell(file);
    std::fseek(file, 0, SEEK_SET);
    // ftell gives -1 for a stream that cannot be positioned; callers see 0 instead.
    return length < 0 ? 0 : length;
}

void FileCopy(const std::string& from, const std::string& to)
{
    // Opened before the target is touched, so a missing source leaves an existing target as it
    // was.
    FILE* in = hostfs::Open(from, "rb");
    if (!in)
        return;
    SaveOrLog(to, [in](FILE* out) {
        char buffer[8192];
        size_t got;
        while ((got = std::fread(buffer, 1, sizeof buffer, in)) > 0)
            if (std::fwrite(buffer, 1, got, out) != got)
                return false;
        // fread returns 0 at the end and on an error alike; ferror tells them apart, and false
        // reports the failed copy to SaveOrLog.
        return !std::ferror(in);
    });
    std::fclose(in);
}

void SaveString(const std::string& text, FILE* file)
{
    // The zero byte ends a text: a text holding one is written only up to
    // it, so that its remainder cannot be read back as the next text.
    size_t length = text.find('\0');
    std::fwrite(text.data(), 1, length == std::string::npos ? text.size() : length, file);
    std::fputc('\0', file);
}

bool LoadString(std::string* text, FILE* file)
{
    text->clear();
    int c = std::fgetc(file);
    // Only an end of file before the first byte gives false: a lone zero byte is an empty text and
    // true, and a last text without its zero byte still counts.
    if (c == EOF)
        return false;
    while (c != EOF && c != '\0') {
        text->push_back(static_cast<char>(c));
        c = std::fgetc(file);
    }
    return true;
}

void SaveStringList(List* list, FILE* file)
{
    uint32_t count = static_cast<uint32_t>(list->count);
    unsigned char bytes[4] = {
        static_cast<unsigned char>(count), static_cast<unsigned char>(count >> 8),
        static_cast<unsigned char>(count >> 16), static_cast<unsigned char>(count >> 24)};
    std::fwrite(bytes, 1, sizeof bytes, file);
    // An item of none is written as an empty text, so the number of strings still matches the
    // count.
    for (ListItem* node = list->head; node; node = node->next)
        SaveString(node->item ? *static_cast<std::string*>(node->item) : std::string(), file);
}

void LoadStringList(List* list, FILE* file)
{
    unsigned char bytes[4];
    if (std::fread(bytes, 1, sizeof bytes, file) != sizeof bytes)
        return;
    // Bytes 2C 01 00 00 (hex) give 300. A count with its top bit set turns negative, so the loop
    // below reads nothing.
    int32_t count = static_cast<int32_t>(bytes[0] | bytes[1] << 8 | bytes[2] << 16
                                         | static_cast<uint32_t>(bytes[3]) << 24);
    std::string text;
    for (int32_t i = 0; i < count && LoadString(&text, file); ++i)
        list->Add(new std::string(text));
}
