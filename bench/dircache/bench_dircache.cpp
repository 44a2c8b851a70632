// The directory cache at the size of a large ROM set: 100,000 names in one
// directory, read into the cache and then asked 10,000 times. The tree is
// unbalanced and keyed by CRC, so the order in which names arrive matters
// only through their keys: names in sorted or random order give random
// keys, and only keys arriving in ascending order make the chain.
#include "bench/support/results.h"
#include "foundation/bintree.h"
#include "foundation/crc.h"
#include "foundation/dirmanager.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

constexpr int kNames = 100000;
constexpr int kLookups = 10000;

enum Order { kSortedNames, kRandomNames, kAscendingKeys };

std::vector<std::string> Names(Order order)
{
    std::vector<std::string> names;
    for (int i = 0; i < kNames; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "GAME%06d.ZIP", i);
        names.push_back(name);
    }
    if (order == kRandomNames)
        std::shuffle(names.begin(), names.end(), std::mt19937(12345));
    if (order == kAscendingKeys)
        std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
            return g_CRC32.Calcistr(a.c_str()) < g_CRC32.Calcistr(b.c_str());
        });
    return names;
}

const char* OrderName(Order order)
{
    switch (order) {
    case kSortedNames: return "sorted names";
    case kRandomNames: return "random names";
    default: return "ascending keys";
    }
}

BinTree* BuildTree(const std::vector<std::string>& names)
{
    BinTree* root = nullptr;
    for (const std::string& name : names) {
        uint32_t key = g_CRC32.Calcistr(name.c_str());
        if (root)
            root->AddToTree(key);
        else
            root = new BinTree(key);
    }
    return root;
}

// Every tenth name, so the look-ups spread over the whole tree.
std::vector<std::string> Queries(const std::vector<std::string>& names)
{
    std::vector<std::string> queries;
    for (int i = 0; i < kLookups; ++i)
        queries.push_back(names[(i * 10) % names.size()]);
    return queries;
}

void BM_BuildTree(benchmark::State& state)
{
    Order order = static_cast<Order>(state.range(0));
    std::vector<std::string> names = Names(order);
    for (auto _ : state) {
        BinTree* root = BuildTree(names);
        benchmark::DoNotOptimize(root);
        delete root;
    }
    state.SetLabel(OrderName(order));
}

void BM_TreeLookups(benchmark::State& state)
{
    Order order = static_cast<Order>(state.range(0));
    std::vector<std::string> names = Names(order);
    BinTree* root = BuildTree(names);
    std::vector<std::string> queries = Queries(names);
    for (auto _ : state) {
        int found = 0;
        for (const std::string& query : queries)
            found += root->InTree(g_CRC32.Calcistr(query.c_str()));
        benchmark::DoNotOptimize(found);
    }
    delete root;
    state.SetLabel(OrderName(order));
}

// A real directory of kNames files, created in the given order, removed
// when the program ends.
class BenchDir {
public:
    explicit BenchDir(Order order) : names(Names(order))
    {
        path = (std::filesystem::temp_directory_path()
                / ("olvanti-bench-dircache-" + std::to_string(order) + "-" + std::to_string(getpid())))
                   .string();
        std::filesystem::create_directories(path);
        for (const std::string& name : names)
            std::ofstream(path + "/" + name);
    }
    ~BenchDir() { std::filesystem::remove_all(path); }

    std::vector<std::string> names;
    std::string path;
};

BenchDir& Directory(Order order)
{
    static BenchDir sorted(kSortedNames);
    static BenchDir random(kRandomNames);
    return order == kSortedNames ? sorted : random;
}

void BM_ReadDirectory(benchmark::State& state)
{
    BenchDir& dir = Directory(static_cast<Order>(state.range(0)));
    std::string system = dir.path + "\\";
    for (auto _ : state) {
        DirEntry entry;
        entry.GetDirList(system.c_str());
        benchmark::DoNotOptimize(entry.tree);
    }
    state.SetLabel(std::string("files created in ") + OrderName(static_cast<Order>(state.range(0))));
}

void BM_FileExists(benchmark::State& state)
{
    BenchDir& dir = Directory(static_cast<Order>(state.range(0)));
    DirManager cache;
    cache.basepath = dir.path + "\\";
    std::vector<std::string> queries = Queries(dir.names);
    cache.FileExists(queries[0].c_str());  // the one reading of the directory
    for (auto _ : state) {
        int found = 0;
        for (const std::string& query : queries)
            found += cache.FileExists(query.c_str());
        if (found != kLookups)
            state.SkipWithError("a name was not found");
    }
    state.SetLabel(std::string("files created in ") + OrderName(static_cast<Order>(state.range(0))));
}

}  // namespace

BENCHMARK(BM_BuildTree)->Arg(kSortedNames)->Arg(kRandomNames)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BuildTree)->Arg(kAscendingKeys)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TreeLookups)->Arg(kSortedNames)->Arg(kRandomNames)->Arg(kAscendingKeys)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadDirectory)->Arg(kSortedNames)->Arg(kRandomNames)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FileExists)->Arg(kSortedNames)->Arg(kRandomNames)->Unit(benchmark::kMillisecond);

// A game change looks up a handful of names, and must fit in one 60 Hz
// frame with the drawing: ten thousand look-ups within a frame leave it
// all the room.
int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchsupport::TimesReporter times;
    benchmark::RunSpecifiedBenchmarks(&times);
    benchmark::Shutdown();
    for (Order order : {kSortedNames, kRandomNames}) {
        const std::string measure = benchsupport::Format("%d look-ups in a %d-name directory, files created in %s",
                                                         kLookups, kNames, OrderName(order));
        const double seconds = times.Seconds(benchsupport::Format("BM_FileExists/%d", order));
        if (seconds < 0)
            benchsupport::Skipped(measure, "under 16.7 ms", "did not run");
        else
            benchsupport::Result(measure, benchsupport::Format("%.2f ms", seconds * 1e3), "under 16.7 ms",
                                 seconds < 1.0 / 60);
    }
    return 0;
}
