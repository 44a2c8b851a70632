// GameList::Load of a large game-list file beside pugixml's bare parse of
// the same file: the load is the parse plus the walk through the document
// and the building of the entries, and should cost at most twice the parse.
// Also prints the process's peak memory and what the loaded catalogue holds.
#include "catalogue/gamelist.h"
#include "core/olvantife.h"
#include "foundation/fileutil.h"

#include <benchmark/benchmark.h>
#include <pugixml.hpp>

#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kEntries = 40000;
// Few enough that the lists kept by the load benchmark stay a few hundred MB.
constexpr int kIterations = 10;
const char kListName[] = "lists\\big.xml";
std::string g_hostFile;

// A list whose every field holds a value of a typical length, written line
// by line in the form the front end writes, so that making it does not
// raise the process's peak memory above that of loading it.
void WriteBigList()
{
    FILE* file = std::fopen(g_hostFile.c_str(), "wb");
    auto line = [file](const char* element, const std::string& value) {
        std::fprintf(file, "<%s>%s</%s>\r\n", element, value.c_str(), element);
    };
    std::fputs("<GameList>\r\n", file);
    line("Catagory_Name", "Everything");
    line("Catagory_Image", "images\\everything.png");
    line("Number_Of_Entries", std::to_string(kEntries));
    line("Version", "2");
    for (int i = 0; i < kEntries; ++i) {
        std::string n = std::to_string(i);
        std::fputs("<Entry>\r\n", file);
        line("m_gamename", "game" + n);
        line("m_description", "Some Arcade Game Title " + n + " (World, revision B)");
        line("m_manufacturer", "Manufacturer Co., Ltd.");
        line("m_cloneof", "parent" + n);
        line("m_catinfo", "Shooter / Flying Vertical");
        line("year", std::to_string(1980 + i % 30));
        line("orientation", "vertical");
        line("screentype", "raster");
        line("xsize", "224");
        line("ysize", "288");
        line("controls", "joy8way");
        line("NOSP", "2");
        line("MNOP", "1");
        line("Gameplay", "Alternating");
        line("ControlLayout", "8-way joystick, 2 buttons");
        line("DriverStatus", "good");
        line("Emulator", "emus\\mame.emu");
        line("RomParms", "-nosound -skip_gameinfo");
        std::fputs("</Entry>\r\n", file);
    }
    std::fputs("</GameList>\r\n", file);
    std::fclose(file);
}

void BM_PugixmlParse(benchmark::State& state)
{
    for (auto _ : state) {
        pugi::xml_document doc;
        benchmark::DoNotOptimize(doc.load_file(g_hostFile.c_str()));
    }
}

// Each load goes into a new list that stays until the benchmark ends: the
// front end loads each list once, into fresh memory, and never frees a
// catalogue just before loading another (the allocator would settle such
// frees during the next load and charge it to the load).
void BM_GameListLoad(benchmark::State& state)
{
    std::vector<std::unique_ptr<GameList>> loaded;
    for (auto _ : state) {
        loaded.push_back(std::make_unique<GameList>());
        benchmark::DoNotOptimize(loaded.back()->Load(kListName));
    }
}

// Keeps the mean time of each benchmark by name.
class Collector : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> seconds;

    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration)
                seconds[run.run_name.function_name] = run.GetAdjustedRealTime() / 1e3;  // ms -> s
        ConsoleReporter::ReportRuns(runs);
    }
};

double HeapMb()
{
    return static_cast<double>(mallinfo2().uordblks) / (1024.0 * 1024.0);
}

}  // namespace

BENCHMARK(BM_PugixmlParse)->Unit(benchmark::kMillisecond)->Iterations(kIterations);
BENCHMARK(BM_GameListLoad)->Unit(benchmark::kMillisecond)->Iterations(kIterations);

int main(int argc, char** argv)
{
    namespace fs = std::filesystem;
    fs::path dir = fs::temp_directory_path() / ("olvanti-bench-" + std::to_string(getpid()));
    fs::create_directories(dir / "lists");
    fs::current_path(dir);
    OlvantiFE::Instance()->BasePath = dir.string() + pathsep;
    g_hostFile = (dir / "lists" / "big.xml").string();
    WriteBigList();

    // One load in the fresh process first: its peak is that of a start-up
    // reading this list, before the benchmarks keep lists of their own.
    double before = HeapMb();
    double held;
    {
        GameList list;
        list.Load(kListName);
        held = HeapMb() - before;
    }
    struct rusage usage;
    getrusage(RUSAGE_SELF, &usage);

    benchmark::Initialize(&argc, argv);
    Collector collector;
    benchmark::RunSpecifiedBenchmarks(&collector);

    double parse = collector.seconds["BM_PugixmlParse"];
    double load = collector.seconds["BM_GameListLoad"];
    std::printf("\ngame-list file: %d entries, %.1f MB\n", kEntries,
                static_cast<double>(fs::file_size(g_hostFile)) / (1024.0 * 1024.0));
    std::printf("pugixml bare parse : %8.2f ms\n", parse * 1e3);
    std::printf("GameList::Load     : %8.2f ms\n", load * 1e3);
    std::printf("ratio load/parse   : %8.2f (target at most 2)\n", parse > 0 ? load / parse : 0.0);
    std::printf("catalogue held     : %8.1f MB (target under 64)\n", held);
    std::printf("peak memory (RSS)  : %8.1f MB (one load)\n", usage.ru_maxrss / 1024.0);

    fs::current_path(fs::temp_directory_path());
    fs::remove_all(dir);
    return 0;
}
