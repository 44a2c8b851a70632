// GameList::Load of a large game-list file beside pugixml's bare parse of
// the same file: the load is the parse, the walk through the document, the
// building of the entries and the writing of the cache, and should cost at
// most twice the parse. Both are measured into fresh memory, as at start-up,
// and into memory that the previous run freed, the work alone.
// Beside it, the same list loaded from its binary cache, the load of every
// start-up after the first: against the XML load (at least 2.5 times faster)
// and against its floor, the same entries built from values already in
// memory (at most twice that). Also the import of a MAME list of games of
// the same size, the process's peak memory and what the loaded catalogue
// holds.
#include "catalogue/gamelist.h"
#include "core/olvantife.h"
#include "foundation/fileutil.h"
#include "bench/support/pairedrounds.h"
#include "bench/support/results.h"
#include "bench/support/steadyheap.h"

#include <benchmark/benchmark.h>
#include <pugixml.hpp>

#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kEntries = 40000;
// Few enough that the lists kept by the load benchmark stay a few hundred MB.
constexpr int kIterations = 10;
const char kListName[] = "lists\\big.xml";
// The same list in a directory whose first listing already holds its cache,
// so that loads of it read the cache (the directory cache of the run never
// sees the cache that the loads of kListName write).
const char kCachedListName[] = "cached\\big.xml";
std::string g_hostFile;
const char kMameName[] = "mame.xml";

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

// A MAME list of games as the emulator writes it: each game with its ROMs,
// chips and settings among the values that the import takes.
void WriteBigMameList()
{
    FILE* file = std::fopen(kMameName, "wb");
    std::fputs("<?xml version=\"1.0\"?>\n<mame build=\"bench\">\n", file);
    for (int i = 0; i < kEntries; ++i) {
        std::fprintf(file, "\t<game name=\"game%d\" sourcefile=\"driver%d.c\"%s>\n", i, i % 500,
                     i % 3 ? " cloneof=\"parent\" romof=\"parent\"" : "");
        std::fprintf(file, "\t\t<description>Some Arcade Game Title %d (World, revision B)</description>\n", i);
        std::fprintf(file, "\t\t<year>%d</year>\n\t\t<manufacturer>Manufacturer Co., Ltd.</manufacturer>\n",
                     1980 + i % 30);
        for (int rom = 0; rom < 6; ++rom)
            std::fprintf(file, "\t\t<rom name=\"g%d.%d\" size=\"4096\" crc=\"0123abcd\" region=\"maincpu\"/>\n", i,
                         rom);
        std::fputs("\t\t<chip type=\"cpu\" name=\"Z80\" clock=\"3072000\"/>\n"
                   "\t\t<video screen=\"raster\" orientation=\"vertical\" width=\"224\" height=\"288\"/>\n"
                   "\t\t<sound channels=\"1\"/>\n"
                   "\t\t<input players=\"2\" buttons=\"2\" coins=\"2\" control=\"joy8way\"/>\n"
                   "\t\t<dipswitch name=\"Lives\"><dipvalue name=\"3\" default=\"yes\"/></dipswitch>\n"
                   "\t\t<driver status=\"good\"/>\n\t</game>\n",
                   file);
    }
    std::fputs("</mame>\n", file);
    std::fclose(file);
}

// The cache write that follows every parse, on its own.
void BM_GameListSaveBin(benchmark::State& state)
{
    GameList list;
    list.Load(kListName);
    const std::string cache = OlvantiFE::Instance()->BasePath + "lists\\written.bls";
    for (auto _ : state)
        benchmark::DoNotOptimize(list.SaveBin(cache, kListName));
}

void BM_ParseMameXML(benchmark::State& state)
{
    std::vector<std::unique_ptr<GameList>> imported;
    for (auto _ : state) {
        imported.push_back(std::make_unique<GameList>());
        benchmark::DoNotOptimize(imported.back()->ParseMameXML(kMameName));
    }
}

// GameList::Load against pugixml's parse in paired rounds (see
// pairedrounds.h), under two conditions.
//
// Into fresh memory, as at start-up: each parse and each list stays until
// the rounds end, and what a round freed goes back to the kernel before
// the next. The front end loads each list once, into fresh memory, and
// both sides pay for the pages they fill.
benchsupport::PairedRatio CompareInFreshMemory()
{
    std::vector<std::unique_ptr<pugi::xml_document>> parsed;
    std::vector<std::unique_ptr<GameList>> loaded;
    return benchsupport::PairedRounds(
        kIterations,
        [&] {
            pugi::xml_document* doc = parsed.emplace_back(std::make_unique<pugi::xml_document>()).get();
            benchsupport::ReturnFreedMemory();
            return benchsupport::SecondsOf([&] { doc->load_file(g_hostFile.c_str()); });
        },
        [&] {
            GameList* list = loaded.emplace_back(std::make_unique<GameList>()).get();
            benchsupport::ReturnFreedMemory();
            return benchsupport::SecondsOf([&] { list->Load(kListName); });
        });
}

// A way of filling an empty list, timed on its own.
using Build = std::function<void(GameList*)>;

void LoadCached(GameList* list) { list->Load(kCachedListName); }
void LoadParsed(GameList* list) { list->Load(kListName); }

// Two ways of filling a list in paired rounds, into fresh memory: every
// list stays until the rounds end, and what was freed before a round (an
// earlier benchmark, the XML document of a load) has gone back to the
// kernel, so each side pays for the pages it fills.
benchsupport::PairedRatio FreshRounds(const Build& baseline, const Build& measured)
{
    std::vector<std::unique_ptr<GameList>> kept;
    const auto side = [&kept](const Build& build) {
        return [&kept, &build] {
            GameList* list = kept.emplace_back(std::make_unique<GameList>()).get();
            benchsupport::ReturnFreedMemory();
            return benchsupport::SecondsOf([&] { build(list); });
        };
    };
    return benchsupport::PairedRounds(kIterations, side(baseline), side(measured));
}

// The same into memory that the previous round freed: the work alone.
benchsupport::PairedRatio ReusedRounds(const Build& baseline, const Build& measured)
{
    std::unique_ptr<GameList> list;
    const auto side = [&list](const Build& build) {
        return [&list, &build] {
            list = std::make_unique<GameList>();
            benchsupport::SettleFreedBlocks();
            return benchsupport::SecondsOf([&] { build(list.get()); });
        };
    };
    return benchsupport::PairedRounds(kIterations, side(baseline), side(measured));
}

// Into memory that the previous round freed: the work alone, the freeing
// left out of the timing.
benchsupport::PairedRatio CompareInReusedMemory()
{
    std::unique_ptr<GameList> list;
    return benchsupport::PairedRounds(
        kIterations,
        [] {
            pugi::xml_document doc;
            return benchsupport::SecondsOf([&] { doc.load_file(g_hostFile.c_str()); });
        },
        [&] {
            list = std::make_unique<GameList>();
            benchsupport::SettleFreedBlocks();
            return benchsupport::SecondsOf([&] { list->Load(kListName); });
        });
}

double HeapMb()
{
    return static_cast<double>(mallinfo2().uordblks) / (1024.0 * 1024.0);
}

}  // namespace

BENCHMARK(BM_GameListSaveBin)->Unit(benchmark::kMillisecond)->Iterations(kIterations);
BENCHMARK(BM_ParseMameXML)->Unit(benchmark::kMillisecond)->Iterations(kIterations);

int main(int argc, char** argv)
{
    namespace fs = std::filesystem;
    benchsupport::KeepFreedMemory();
    fs::path dir = fs::temp_directory_path() / ("olvanti-bench-" + std::to_string(getpid()));
    fs::create_directories(dir / "lists");
    fs::current_path(dir);
    OlvantiFE::Instance()->BasePath = dir.string() + pathsep;
    g_hostFile = (dir / "lists" / "big.xml").string();
    WriteBigList();
    // Changed a while ago, as a list is at start-up: a list file changed
    // within the last tick of its stamp gets no cache.
    const fs::file_time_type written = fs::file_time_type::clock::now() - std::chrono::hours(1);
    fs::last_write_time(g_hostFile, written);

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

    WriteBigMameList();
    // That load wrote the cache; the copy in a directory not listed yet is
    // one that the loads of kCachedListName find.
    fs::create_directories(dir / "cached");
    fs::copy_file(g_hostFile, dir / "cached" / "big.xml");
    fs::copy_file(dir / "lists" / "big.bls", dir / "cached" / "big.bls");
    fs::last_write_time(dir / "cached" / "big.xml", written);
    {
        GameList list;
        if (!list.LoadBin(OlvantiFE::Instance()->BasePath + "cached\\big.bls", kCachedListName)
            || list.Games.Count() != kEntries) {
            std::fprintf(stderr, "the cache of the list was not written whole\n");
            return 1;
        }
    }

    benchmark::Initialize(&argc, argv);
    benchsupport::TimesReporter times;
    benchmark::RunSpecifiedBenchmarks(&times);

    using benchsupport::Format;
    using benchsupport::Result;
    const benchsupport::PairedRatio fresh = CompareInFreshMemory();
    const benchsupport::PairedRatio reused = CompareInReusedMemory();
    // The cache load's floor: the same entries built from values already in
    // memory, a copy of a loaded list.
    GameList source;
    source.Load(kCachedListName);
    const Build copy = [&source](GameList* list) { list->CopyFrom(source); };
    const benchsupport::PairedRatio floorFresh = FreshRounds(copy, LoadCached);
    const benchsupport::PairedRatio xmlFresh = FreshRounds(LoadCached, LoadParsed);
    const benchsupport::PairedRatio floorReused = ReusedRounds(copy, LoadCached);
    const benchsupport::PairedRatio xmlReused = ReusedRounds(LoadCached, LoadParsed);
    const double write = times.Seconds("BM_GameListSaveBin");
    const double mame = times.Seconds("BM_ParseMameXML");
    auto ratio = [](double a, double b) { return b > 0 ? a / b : 0.0; };

    std::printf("\ngame-list file: %d entries, %.1f MB, its cache %.1f MB; medians of %d paired rounds "
                "(lowest-highest ratio)\n",
                kEntries, static_cast<double>(fs::file_size(g_hostFile)) / (1024.0 * 1024.0),
                static_cast<double>(fs::file_size(dir / "cached" / "big.bls")) / (1024.0 * 1024.0), kIterations);
    const auto row = [](const char* what, const char* baseline, const benchsupport::PairedRatio& paired,
                        const char* measured) {
        std::printf("%-46s %s %8.2f ms, %s %8.2f ms: %5.2f (%.2f-%.2f)\n", what, baseline, paired.baseline * 1e3,
                    measured, paired.measured * 1e3, paired.median, paired.lowest, paired.highest);
    };
    row("GameList::Load, fresh memory (start-up):", "parse", fresh, "load");
    row("GameList::Load, reused memory (work alone):", "parse", reused, "load");
    row("cache load beside its floor, fresh memory:", "floor", floorFresh, "cache");
    row("cache load beside its floor, reused memory:", "floor", floorReused, "cache");
    row("XML load beside the cache load, fresh memory:", "cache", xmlFresh, "XML");
    row("XML load beside the cache load, reused memory:", "cache", xmlReused, "XML");
    if (write >= 0)
        std::printf("the loads parse, then write the cache, of it: %.2f ms (ratios without it: %.2f, %.2f)\n",
                    write * 1e3, ratio(fresh.measured - write, fresh.baseline),
                    ratio(reused.measured - write, reused.baseline));
    if (mame >= 0)
        std::printf("MAME list import: %.2f ms (%.1f MB)\n", mame * 1e3,
                    static_cast<double>(fs::file_size(dir / kMameName)) / (1024.0 * 1024.0));
    std::printf("peak memory (RSS): %.1f MB (one load)\n", usage.ru_maxrss / 1024.0);

    using benchsupport::Format;
    using benchsupport::Result;
    const auto cacheResults = [](const char* memory, const benchsupport::PairedRatio& xml,
                                 const benchsupport::PairedRatio& floor) {
        Result(Format("40,000-entry list, cache load vs XML load, %s memory", memory),
               Format("%.2f ms vs %.2f ms: %.1fx faster", xml.baseline * 1e3, xml.measured * 1e3, xml.median),
               "at least 2.5x faster", xml.median >= 2.5);
        Result(Format("40,000-entry list, cache load vs its floor, %s memory", memory),
               Format("%.2f ms vs %.2f ms: %.2fx", floor.measured * 1e3, floor.baseline * 1e3, floor.median),
               "at most 2x", floor.median <= 2);
    };
    cacheResults("fresh", xmlFresh, floorFresh);
    cacheResults("reused", xmlReused, floorReused);
    Result("GameList::Load vs bare parse, fresh memory", Format("%.2fx", fresh.median), "at most 2x",
           fresh.median <= 2);
    Result("GameList::Load vs bare parse, reused memory", Format("%.2fx", reused.median), "at most 2x",
           reused.median <= 2);
    Result("catalogue held, 40,000 entries", Format("%.1f MB", held), "under 64 MB", held < 64);

    fs::current_path(fs::temp_directory_path());
    fs::remove_all(dir);
    return 0;
}
