// How much the positional reading of a large game list costs over a bare
// parse of the same file: a list of 40,000 games is loaded through the XML
// document and read with the value helpers, field by field, as the game
// list reader does; the same file parsed by pugixml alone is the baseline.
// Loading and reading together should cost at most half as much again as
// the bare parse.
#include "foundation/xmlhelper.h"
#include "platform/markup/markupstl.h"
#include "bench/support/pairedrounds.h"
#include "bench/support/results.h"
#include "bench/support/steadyheap.h"

#include <benchmark/benchmark.h>
#include <pugixml.hpp>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace {

// The benchmark names in main spell this number out as text, so a change here has to be made there
// too.
constexpr int kEntries = 40000;

// The fields of a game entry, in the order of the file.
struct Entry {
    std::string m_gamename, m_description, m_manufacturer, m_cloneof, m_catinfo;
    int year = -1;
    std::string orientation, screentype;
    int xsize = -1, ysize = -1;
    std::string controls;
    int NOSP = -1, MNOP = -1;
    std::string Gameplay, ControlLayout, DriverStatus, Emulator, RomParms;
};

// The order of these calls is the order of the elements in the file, and LoadEntry has to ask for
// them in the same order.
void SaveEntry(CMarkupSTL* doc, const Entry& e)
{
    SaveXMLString(doc, "m_gamename", e.m_gamename);
    SaveXMLString(doc, "m_description", e.m_description);
    SaveXMLString(doc, "m_manufacturer", e.m_manufacturer);
    SaveXMLString(doc, "m_cloneof", e.m_cloneof);
    SaveXMLString(doc, "m_catinfo", e.m_catinfo);
    SaveXMLVar(doc, "year", e.year);
    SaveXMLString(doc, "orientation", e.orientation);
    SaveXMLString(doc, "screentype", e.screentype);
    SaveXMLVar(doc, "xsize", e.xsize);
    SaveXMLVar(doc, "ysize", e.ysize);
    SaveXMLString(doc, "controls", e.controls);
    SaveXMLVar(doc, "NOSP", e.NOSP);
    SaveXMLVar(doc, "MNOP", e.MNOP);
    SaveXMLString(doc, "Gameplay", e.Gameplay);
    SaveXMLString(doc, "ControlLayout", e.ControlLayout);
    SaveXMLString(doc, "DriverStatus", e.DriverStatus);
    SaveXMLString(doc, "Emulator", e.Emulator);
    SaveXMLString(doc, "RomParms", e.RomParms);
}

// Each search goes forward from where the last one stopped, so a field asked for out of order may
// be passed over. Keep this in step with SaveEntry.
void LoadEntry(CMarkupSTL* doc, Entry* e)
{
    LoadXMLString(doc, "m_gamename", &e->m_gamename);
    LoadXMLString(doc, "m_description", &e->m_description);
    LoadXMLString(doc, "m_manufacturer", &e->m_manufacturer);
    LoadXMLString(doc, "m_cloneof", &e->m_cloneof);
    LoadXMLString(doc, "m_catinfo", &e->m_catinfo);
    LoadXMLVar(doc, "year", &e->year);
    LoadXMLString(doc, "orientation", &e->orientation);
    LoadXMLString(doc, "screentype", &e->screentype);
    LoadXMLVar(doc, "xsize", &e->xsize);
    LoadXMLVar(doc, "ysize", &e->ysize);
    LoadXMLString(doc, "controls", &e->controls);
    LoadXMLVar(doc, "NOSP", &e->NOSP);
    LoadXMLVar(doc, "MNOP", &e->MNOP);
    LoadXMLString(doc, "Gameplay", &e->Gameplay);
    LoadXMLString(doc, "ControlLayout", &e->ControlLayout);
    LoadXMLString(doc, "DriverStatus", &e->DriverStatus);
    LoadXMLString(doc, "Emulator", &e->Emulator);
    LoadXMLString(doc, "RomParms", &e->RomParms);
}

// Depends on the index alone, so each run builds the same list. Entry 5 is "game5", a clone of
// "game4", by "Maker & Sons", from 1983, vertical, with MNOP 2. ControlLayout, Emulator and
// RomParms stay empty.
Entry MakeEntry(int i)
{
    Entry e;
    e.m_gamename = "game" + std::to_string(i);
    e.m_description = "Game Number " + std::to_string(i) + " (World, revision " + std::to_string(i % 7) + ")";
    // The ampersand has to be escaped in XML, so two entries in three also make the parser decode
    // an entity.
    e.m_manufacturer = i % 3 ? "Maker & Sons" : "Other Company Ltd.";
    // Every fourth entry is a parent with no cloneof: 8 is one, and 9, 10 and 11 name "game8".
    e.m_cloneof = i % 4 ? "game" + std::to_string(i - i % 4) : "";
    e.m_catinfo = "Shooter / Vertical";
    e.year = 1978 + i % 30;
    e.orientation = i % 2 ? "Vertical" : "Horizontal";
    e.screentype = "Raster";
    e.xsize = 224;
    e.ysize = 288;
    e.controls = "joy8way";
    e.NOSP = 2;
    e.MNOP = 1 + i % 4;
    e.Gameplay = "Alternating";
    e.DriverStatus = "good";
    return e;
}

// The list written the way the front end writes its game lists.
std::string WriteGameList()
{
    CMarkupSTL doc;
    doc.AddElem("GameList");
    doc.IntoElem();
    SaveXMLString(&doc, "Catagory_Name", "All Games");
    SaveXMLString(&doc, "Catagory_Image", "");
    // Stands ahead of the entries because the reader sizes its vector and bounds its loop by it.
    SaveXMLLongVar(&doc, "Number_Of_Entries", kEntries);
    SaveXMLLongVar(&doc, "Version", 2);
    for (int i = 0; i < kEntries; ++i) {
        doc.AddElem("Entry");
        doc.IntoElem();
        SaveEntry(&doc, MakeEntry(i));
        doc.OutOfElem();
    }
    doc.OutOfElem();
    // The process id keeps two runs at the same time from writing over each other's list.
    const std::string name = "olvanti-bench-gamelist-" + std::to_string(getpid()) + ".xml";
    const std::string path = (std::filesystem::temp_directory_path() / name).string();
    // An empty path tells main that the list could not be saved.
    if (!doc.Save(path))
        return std::string();
    return path;
}

// One load and walk of the list: the error, or none.
const char* LoadAndWalkOnce(const std::string& path)
{
    CMarkupSTL doc;
    if (!doc.Load(path) || !doc.FindElem("GameList") || !doc.IntoElem())
        return "the game list did not load";
    std::string name, image;
    int entries = 0, version = 0;
    LoadXMLString(&doc, "Catagory_Name", &name);
    LoadXMLString(&doc, "Catagory_Image", &image);
    LoadXMLVar(&doc, "Number_Of_Entries", &entries);
    LoadXMLVar(&doc, "Version", &version);
    std::vector<Entry> games;
    // Room for all entries at once, so that the timed walk does not include moving them as the
    // vector grows.
    games.reserve(entries);
    // Ends at the stated count or at the last Entry found, whichever comes first; the size check
    // below catches a list that came up short.
    for (int i = 0; i < entries && doc.FindElem("Entry"); ++i) {
        doc.IntoElem();
        // The entry is filled in place in the vector, so no finished entry is copied.
        games.emplace_back();
        LoadEntry(&doc, &games.back());
        doc.OutOfElem();
    }
    doc.OutOfElem();
    if (games.size() != static_cast<size_t>(kEntries))
        return "entries were lost";
    benchmark::DoNotOptimize(games.data());
    return nullptr;
}

// The first step of LoadAndWalkOnce alone; the difference between their times is roughly what
// reading the fields costs.
const char* LoadOnce(const std::string& path)
{
    CMarkupSTL doc;
    if (!doc.Load(path))
        return "the game list did not load";
    benchmark::DoNotOptimize(&doc);
    return nullptr;
}

// Reading the file and freeing the document count here as they do in the other two, which keeps
// the times comparable.
const char* BareParseOnce(const std::string& path)
{
    pugi::xml_document doc;
    if (!doc.load_file(path.c_str()))
        return "pugixml did not parse the game list";
    benchmark::DoNotOptimize(doc.first_child());
    return nullptr;
}

using Once = const char* (*)(const std::string&);

// The shared body of all three benchmarks. The first error marks the benchmark as failed and
// leaves the loop at once, so no time is taken from a broken load.
void Repeat(benchmark::State& state, Once once, const std::string& path)
{
    for (auto _ : state) {
        if (const char* error = once(path)) {
            state.SkipWithError(error);
            return;
        }
    }
}

}  // namespace

int main(int argc, char** argv)
{
    // Comes before the list is built, so that the allocator's thresholds hold for every document
    // made here.
    benchsupport::KeepFreedMemory();
    benchmark::Initialize(&argc, argv);
    const std::string path = WriteGameList();
    if (path.empty()) {
        std::fprintf(stderr, "cannot write the game list to the temporary directory\n");
        return 1;
    }
    // These names serve twice: to register the benchmarks and to look up their times in the
    // reporter afterwards.
    const char* walk = "LoadAndWalk/40000_entries";
    const char* bare = "PugixmlBareParse/40000_entries";
    const char* load = "LoadOnly/40000_entries";
    // Medians of several warmed-up runs: on a virtual machine a run now and
    // then finds its freed memory taken back and pays for fresh pages.
    for (auto [name, once] : {std::pair{walk, LoadAndWalkOnce}, {load, LoadOnce}, {bare, BareParseOnce}})
        benchmark::RegisterBenchmark(name, Repeat, once, path)
            ->Unit(benchmark::kMillisecond)
            ->MinWarmUpTime(0.2)
            ->Repetitions(5)
            ->ReportAggregatesOnly(true);
    benchsupport::TimesReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    // An odd number of rounds has one middle value, the 11th of 21 in order.
    constexpr int kRounds = 21;
    const auto timed = [&path](Once once) { return benchsupport::SecondsOf([&] { once(path); }); };
    // Both sides are timed afresh here, apart from the benchmarks above. The bare parse goes first
    // and is the base of the ratio.
    const benchsupport::PairedRatio paired = benchsupport::PairedRounds(
        kRounds, [&] { return timed(BareParseOnce); }, [&] { return timed(LoadAndWalkOnce); });
    // The size is read while the file still exists; the paired rounds were the last to load it.
    const auto bytes = static_cast<unsigned long long>(std::filesystem::file_size(path));
    std::filesystem::remove(path);

    const double walked = reporter.Seconds(walk) * 1e3;
    const double loaded = reporter.Seconds(load) * 1e3;
    const double parsed = reporter.Seconds(bare) * 1e3;
    // All three times are needed: a benchmark that failed or was filtered out leaves this line
    // unprinted, while the paired result below is still given.
    if (walked > 0 && loaded > 0 && parsed > 0) {
        std::printf("%llu bytes: load and walk %.2f ms (load alone %.2f ms), bare parse %.2f ms: ratio %.2f\n", bytes,
                    walked, loaded, parsed, walked / parsed);
    }
    // A median ratio of 1.42 reads as 42% added.
    std::printf("%d paired rounds: median ratio %.2f (lowest %.2f, highest %.2f): loading and walking add %.0f%% "
                "to the bare parse\n",
                kRounds, paired.median, paired.lowest, paired.highest, 100 * (paired.median - 1));
    // The verdict rests on the paired median, not on the ratio of the benchmark times above;
    // exactly 1.5 still passes.
    benchsupport::Result("XML load and walk vs bare parse", benchsupport::Format("%.2fx", paired.median),
                         "at most 1.5x", paired.median <= 1.5);
    // Missing the target does not change the exit status; 1 is returned only when the list could
    // not be written.
    return 0;
}
