// Loading a language file against the work every load must do anyway: reading, deciphering and
// splitting it. The difference is parsing and merging, which the index keeps linear.

#include <benchmark/benchmark.h>

#include <string>

#include "bench/RatioReporter.h"
#include "lang/Language.h"
#include "lang/LanguageFile.h"
#include "platform/qpro/QPro.h"
#include "tests/fakes/FakeFileSystem.h"

namespace {

using namespace splash;

constexpr const char* kPass = "Quartz-Lantern-7";
constexpr const char* kSignature = "TLF";

// `entries` distinct entries, each from a text line and a tooltip line, in the way a
// translation is written.
std::string PlainText(int entries) {
    std::string plain;
    for (int i = 0; i < entries; ++i) {
        const std::string item = "frmSelect, cmdButton" + std::to_string(i);
        plain +=
            item + ",&Texte du bouton num\xE9ro " + std::to_string(i) + "\\rdeuxi\xE8me ligne\r\n";
        plain += item + ".ToolTipText,Une info-bulle, avec des virgules, pour le bouton\r\n";
    }
    return plain;
}

struct Folder {
    FakeFileSystem files;
    QPro qpro{files};
    std::string path;

    explicit Folder(int entries) : path(files.InProgramFolder(kLanguageFileName)) {
        files.AddFile(path, EncipherLanguageFile(PlainText(entries), qpro, kPass, kSignature));
    }
};

void BM_LoadLanguageFile(benchmark::State& state) {
    Folder folder(static_cast<int>(state.range(0)));
    Language language(folder.files, folder.qpro, kPass, kSignature);
    for (auto _ : state) {
        language.LoadLanguageFile(kLanguageFileName);
        benchmark::DoNotOptimize(language.LangCount());
    }
    state.counters["entries"] = language.LangCount();
}

void BM_ReadDecipherSplit(benchmark::State& state) {
    Folder folder(static_cast<int>(state.range(0)));
    std::size_t lineCount = 0;
    for (auto _ : state) {
        auto file = folder.files.ReadFile(folder.path, kMaxLanguageFileBytes + 1);
        const auto plain = DecipherLanguageFile(std::move(*file), folder.qpro, kPass, kSignature);
        lineCount = SplitLines(*plain).size();
        benchmark::DoNotOptimize(lineCount);
    }
    state.counters["lines"] = static_cast<double>(lineCount);
}

// The question start-up asks of the loaded table before it shows the window, and which a
// translation rarely answers: whether the window reads right to left.
void BM_ReadsRightToLeft(benchmark::State& state) {
    Folder folder(static_cast<int>(state.range(0)));
    Language language(folder.files, folder.qpro, kPass, kSignature);
    language.LoadLanguageFile(kLanguageFileName);
    for (auto _ : state) {
        benchmark::DoNotOptimize(language.ReadsRightToLeft("frmSelect"));
    }
}

BENCHMARK(BM_LoadLanguageFile)->Arg(1000)->Arg(32767)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadDecipherSplit)->Arg(1000)->Arg(32767)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadsRightToLeft)->Arg(32767)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    return splash::bench::RunWithRatios(
        argc, argv, {{"BM_LoadLanguageFile/32767", "BM_ReadDecipherSplit/32767", 1.5}});
}
