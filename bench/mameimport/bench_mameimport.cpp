// The import of the full list MAME writes about itself (`mame -listxml` of
// the installed MAME: some 45,000 machines, a few hundred MB) beside
// pugixml's bare parse of the same file: the import should take at most
// twice the parse, need at most one and a half times the document's size
// in memory at its peak, and give a list that the front end loads.
//
// The list is generated here from the installed MAME (the Debian package
// "mame", scripts/deps.sh) when there is none yet or MAME is newer; without
// MAME every measure says it is skipped.
#include "catalogue/gamelist.h"
#include "catalogue/mameimport.h"
#include "core/olvantife.h"
#include "foundation/dirmanager.h"
#include "foundation/fileutil.h"
#include "bench/support/pairedrounds.h"
#include "bench/support/runchild.h"
#include "bench/support/steadyheap.h"

#include <pugixml.hpp>

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

extern char** environ;

namespace {

namespace fs = std::filesystem;

const char kMame[] = "/usr/games/mame";
constexpr int kRounds = 5;

const char kImportTime[] = "MAME full list import vs pugixml parse";
const char kImportMemory[] = "MAME full list import peak memory";
const char kLoads[] = "imported MAME list loads in the front end";

void Result(const char* measure, const std::string& figure, const char* target, const std::string& verdict)
{
    std::printf("RESULT %s | %s | target %s | %s\n", measure, figure.c_str(), target, verdict.c_str());
}

void SkipAll(const std::string& reason)
{
    Result(kImportTime, "-", "at most 2x", "skipped: " + reason);
    Result(kImportMemory, "-", "at most 1.5x the document", "skipped: " + reason);
    Result(kLoads, "-", "every imported game", "skipped: " + reason);
}

std::string Format(const char* format, double a, double b = 0, double c = 0)
{
    char text[160];
    std::snprintf(text, sizeof text, format, a, b, c);
    return text;
}

// MAME's list, made afresh when MAME is newer than the one there is.
bool MakeList(const std::string& list)
{
    std::error_code error;
    if (fs::exists(list, error) && fs::last_write_time(list, error) > fs::last_write_time(kMame, error))
        return true;
    const std::string partial = list + ".partial";
    const char* const argv[] = {kMame, "-listxml", nullptr};
    std::printf("generating %s with %s -listxml\n", list.c_str(), kMame);
    if (benchsupport::RunInto(argv, partial) != 0)
        return false;
    fs::rename(partial, list, error);
    return !error;
}

// The import alone in a process of its own, whose peak is the import's.
long ImportPeakKb(const char* self, const std::string& list)
{
    const char* const argv[] = {self, "--import", list.c_str(), nullptr};
    pid_t pid = 0;
    if (posix_spawn(&pid, self, nullptr, nullptr, const_cast<char* const*>(argv), environ) != 0)
        return -1;
    int status = 0;
    struct rusage usage;
    if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return -1;
    return usage.ru_maxrss;
}

int ImportOnly(const std::string& list)
{
    GameList games;
    std::string reason;
    return ImportMameList(list, &games, &reason) ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc == 3 && std::strcmp(argv[1], "--import") == 0)
        return ImportOnly(argv[2]);

    if (access(kMame, X_OK) != 0) {
        SkipAll(std::string(kMame) + " is not installed (Debian package mame)");
        return 0;
    }
    const fs::path dir = fs::path(OLVANTI_BENCH_DATA) / "run";
    fs::create_directories(dir / "lists");
    const std::string list = (fs::path(OLVANTI_BENCH_DATA) / "listxml.xml").string();
    if (!MakeList(list)) {
        SkipAll(std::string(kMame) + " -listxml failed");
        return 0;
    }
    // Megabytes of a million bytes, as the list's size is usually given.
    const double documentMb = static_cast<double>(fs::file_size(list)) / 1e6;

    // Peak first, in a process of its own: nothing this one holds counts.
    const long peakKb = ImportPeakKb("/proc/self/exe", list);

    benchsupport::KeepFreedMemory();
    int games = 0;
    const benchsupport::PairedRatio paired = benchsupport::PairedRounds(
        kRounds,
        [&] {
            auto doc = std::make_unique<pugi::xml_document>();
            return benchsupport::SecondsOf([&] { doc->load_file(list.c_str()); });
        },
        [&] {
            auto imported = std::make_unique<GameList>();
            std::string reason;
            const double seconds = benchsupport::SecondsOf([&] { ImportMameList(list, imported.get(), &reason); });
            games = imported->Games.Count();
            return seconds;
        });

    std::printf("MAME list: %.1f MB; %d games imported; medians of %d paired rounds: pugixml %.0f ms, import "
                "%.0f ms\n",
                documentMb, games, kRounds, paired.baseline * 1e3, paired.measured * 1e3);
    Result(kImportTime, Format("%.2fx (%.2f-%.2f)", paired.median, paired.lowest, paired.highest), "at most 2x",
           paired.median <= 2.0 ? "met" : "missed");
    if (peakKb < 0) {
        Result(kImportMemory, "-", "at most 1.5x the document", "missed: the import failed");
    } else {
        const double peakMb = static_cast<double>(peakKb) * 1024.0 / 1e6;
        Result(kImportMemory, Format("%.0f MB, %.2fx the %.0f MB document", peakMb, peakMb / documentMb, documentMb),
               "at most 1.5x the document", peakMb <= 1.5 * documentMb ? "met" : "missed");
    }

    // Written as a game list, the import is one the front end loads whole.
    OlvantiFE::Instance()->BasePath = dir.string() + pathsep;
    DirManager::Instance()->basepath = dir.string() + pathsep;
    fs::current_path(dir);
    int loaded = -1;
    {
        GameList imported;
        std::string reason;
        if (ImportMameList(list, &imported, &reason) && imported.Save("lists\\mame.xml")) {
            GameList list;
            if (list.Load("lists\\mame.xml"))
                loaded = list.Games.Count();
        }
    }
    Result(kLoads, Format("%.0f of %.0f games", loaded, games), "every imported game",
           games > 0 && loaded == games ? "met" : "missed");
    fs::current_path(OLVANTI_BENCH_DATA);
    fs::remove_all(dir);
    return 0;
}
