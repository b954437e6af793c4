// The catalogue of a folder of 32,767 images against what any program must do to find them: read
// the folder and stat every entry.
//
// Floor/ReaddirStat: opendir, readdir and fstatat of every entry, nothing kept.
// Catalogue/Enumerate: EnumerateImages through PosixFileSystem (find, check, sort).
// Catalogue/Start: the program's start-up as QtProgram runs it (no language file, no settings
// file): the catalogue, lstLeft filled, the first image selected, and lstLeft laid out as its
// first showing would; the window itself is built beforehand, outside the timing.

#include <benchmark/benchmark.h>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/RatioReporter.h"
#include "catalogue/Catalogue.h"
#include "posix/PosixFileSystem.h"
#include "qt/QtProgram.h"

namespace {

constexpr int kImages = 32767;

// The folder, made once: kImages empty image files, created in an order unlike their names'.
const std::string& Folder() {
    static const std::string folder = [] {
        char pattern[] = "/tmp/splash-catalogue-XXXXXX";
        const std::string path = mkdtemp(pattern);
        for (int i = 0; i < kImages; ++i) {
            const int number = (i * 7919) % kImages;
            char name[32];
            std::snprintf(name, sizeof name, "/SPLASH%05d.DAT", number);
            const int fd = open((path + name).c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            if (fd >= 0) {
                close(fd);
            }
        }
        return path;
    }();
    return folder;
}

void Floor_ReaddirStat(benchmark::State& state) {
    int files = 0;
    for (auto _ : state) {
        files = 0;
        DIR* dir = opendir(Folder().c_str());
        while (const dirent* entry = readdir(dir)) {
            struct stat info {};
            if (fstatat(dirfd(dir), entry->d_name, &info, 0) == 0 && S_ISREG(info.st_mode)) {
                ++files;
            }
        }
        closedir(dir);
        benchmark::DoNotOptimize(files);
    }
    state.counters["files"] = files;
}

void Catalogue_Enumerate(benchmark::State& state) {
    const splash::PosixFileSystem files(Folder());
    std::vector<std::string> names;
    for (auto _ : state) {
        benchmark::DoNotOptimize(splash::EnumerateImages(files, names));
    }
    state.counters["images"] = static_cast<double>(names.size());
}

void Catalogue_Start(benchmark::State& state) {
    const std::string settings = Folder() + "/settings";
    std::filesystem::create_directories(settings);
    int listed = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto program = std::make_unique<splash::QtProgram>(Folder(), settings);
        state.ResumeTiming();
        program->Start();
        program->Dialog().lstLeft().doItemsLayout();
        listed = program->Dialog().lstLeft().ListCount();
        state.PauseTiming();
        program.reset();
        state.ResumeTiming();
    }
    state.counters["listed"] = listed;
}

BENCHMARK(Floor_ReaddirStat)->Unit(benchmark::kMillisecond);
BENCHMARK(Catalogue_Enumerate)->Unit(benchmark::kMillisecond);
BENCHMARK(Catalogue_Start)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    const int status =
        splash::bench::RunWithRatios(argc, argv,
                                     {{"Catalogue_Start", "Floor_ReaddirStat", 2.0},
                                      {"Catalogue_Enumerate", "Floor_ReaddirStat", 2.0}});
    std::filesystem::remove_all(Folder());
    return status;
}
