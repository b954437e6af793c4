// The catalogue of a folder of 32,767 images against what any program must do to find them: read
// the folder and stat every entry.
//
// Floor/ReaddirStat: opendir, readdir and fstatat of every entry, nothing kept.
// Catalogue/Enumerate: EnumerateImages through PosixFileSystem (find, check, sort).
// Catalogue/Start: the program's start-up as QtProgram runs it (no language file, no settings
// file): the catalogue, lstLeft filled, the first image selected, and lstLeft laid out as its
// first showing would; the window itself is built beforehand, outside the timing.
// FindByTyping/Found: a name typed into lstLeft of the started program, one key event with the
// whole name (as an input method hands it over), a new search each time, alternately the last
// image's and the first one's: the search runs through the whole list, and the selection, the
// preview and the screen reader follow.
// FindByTyping/NotFound: a name that no image has, every entry compared as far as "SPLASH".

#include <benchmark/benchmark.h>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QApplication>
#include <QKeyEvent>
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
        // Not read ahead: the start-up reads the folder itself, inside the time taken.
        auto files = std::make_unique<splash::ProgramFiles>(Folder(), settings);
        auto program = std::make_unique<splash::QtProgram>(*files);
        state.ResumeTiming();
        program->Start();
        program->Dialog().lstLeft().doItemsLayout();
        listed = program->Dialog().lstLeft().ListCount();
        state.PauseTiming();
        program.reset();
        files.reset();
        state.ResumeTiming();
    }
    state.counters["listed"] = listed;
}

void FindByTyping(benchmark::State& state, std::vector<QString> names) {
    const std::string settings = Folder() + "/settings";
    std::filesystem::create_directories(settings);
    splash::ProgramFiles files(Folder(), settings);
    splash::QtProgram program(files);
    program.Start();
    splash::QtListBox& list = program.Dialog().lstLeft();
    quint64 time = 0;
    std::size_t next = 0;
    for (auto _ : state) {
        QKeyEvent key(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, names[next]);
        next = (next + 1) % names.size();
        // Past the pause: each key starts a new search.
        time += 2000;
        key.setTimestamp(time);
        QApplication::sendEvent(&list, &key);
    }
    state.counters["selected"] = list.ListIndex();
}

void FindByTyping_Found(benchmark::State& state) {
    FindByTyping(state, {"splash32766", "SPLASH00000"});
}

void FindByTyping_NotFound(benchmark::State& state) {
    FindByTyping(state, {"splash99999"});
}

BENCHMARK(Floor_ReaddirStat)->Unit(benchmark::kMillisecond);
BENCHMARK(Catalogue_Enumerate)->Unit(benchmark::kMillisecond);
BENCHMARK(Catalogue_Start)->Unit(benchmark::kMillisecond);
BENCHMARK(FindByTyping_Found)->Unit(benchmark::kMicrosecond);
BENCHMARK(FindByTyping_NotFound)->Unit(benchmark::kMicrosecond);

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
