// The preview from a list selection to the picture set in imgPreview, beside a plain QImage load
// of the same file. Three 24-bit bitmaps: 640 x 480, 1920 x 1080, 8000 x 6000.
//
// Preview/Select: assigning lstLeft's ListIndex, which runs the window's Click handling (clear,
// header read, fit, picture load). Preview/SelectAndPaint: the same and the control painted once,
// where the picture is scaled to the control. Load/QImage: QImage::load of the same file.
// Preview/HeaderAndFit: what the preview adds to the load, ShowPreview with a control that loads
// nothing (the header read from the file and the fit).

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QApplication>
#include <QImage>
#include <QImageReader>
#include <QPixmap>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "app/FrmSelect.h"
#include "catalogue/Preview.h"
#include "platform/qpro/QPro.h"
#include "posix/PosixFileSystem.h"
#include "qt/QtFormControls.h"
#include "qt/QtFrmSelectDialog.h"
#include "qt/QtImageControl.h"
#include "qt/QtScreen.h"
#include "qt/QtWindow.h"
#include "settings/IniProfile.h"
#include "tests/fakes/FakeScreen.h"
#include "tools/samples/BmpFormat.h"

namespace {

struct BitmapSize {
    const char* fileName;  // in lstLeft's order
    std::int32_t width;
    std::int32_t height;
};

constexpr BitmapSize kSizes[] = {
    {"SPLASH_0640x480.DAT", 640, 480},
    {"SPLASH_1920x1080.DAT", 1920, 1080},
    {"SPLASH_8000x6000.DAT", 8000, 6000},
};

// A 24-bit bitmap with a diagonal gradient, written row by row.
void WriteBitmap(const std::string& path, std::int32_t width, std::int32_t height) {
    const std::uint32_t stride = splash::bmp::RowStride(width, 24);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << splash::bmp::Headers(width, height, 24, 0, stride * static_cast<std::uint32_t>(height));
    std::string row(stride, '\0');
    for (std::int32_t y = 0; y < height; ++y) {
        for (std::int32_t x = 0; x < width; ++x) {
            const auto at = static_cast<std::size_t>(x) * 3;
            row[at] = static_cast<char>(x * 255 / width);
            row[at + 1] = static_cast<char>(y * 255 / height);
            row[at + 2] = static_cast<char>((x + y) & 0xFF);
        }
        out.write(row.data(), static_cast<std::streamsize>(row.size()));
    }
}

// The program as main() builds it, over a folder of the three bitmaps.
class Program {
public:
    explicit Program(const std::string& folder)
        : dialog_(screen_),
          window_(dialog_, screen_),
          controls_(dialog_),
          files_(folder),
          profile_(files_),
          qpro_(files_),
          form_(splash::FrmSelectPlatform{dialog_.lstLeft(), dialog_.lstRight(),
                                          dialog_.imgPreview(), screen_, window_, controls_, files_,
                                          profile_, qpro_}) {
        form_.Load();
        dialog_.show();
    }

    splash::QtFrmSelectDialog& Dialog() { return dialog_; }

private:
    splash::QtScreen screen_;
    splash::QtFrmSelectDialog dialog_;
    splash::QtWindow window_;
    splash::QtFormControls controls_;
    splash::PosixFileSystem files_;
    splash::IniProfile profile_;
    splash::QPro qpro_;
    splash::FrmSelect form_;
};

struct Fixture {
    std::string folder;
    std::unique_ptr<Program> program;
};

Fixture& Shared() {
    static Fixture fixture = [] {
        Fixture f;
        char pattern[] = "/tmp/splash-bench-XXXXXX";
        f.folder = mkdtemp(pattern);
        for (const auto& size : kSizes) {
            WriteBitmap(f.folder + "/" + size.fileName, size.width, size.height);
        }
        f.program = std::make_unique<Program>(f.folder);
        return f;
    }();
    return fixture;
}

std::string PathOf(int index) {
    return Shared().folder + "/" + kSizes[index].fileName;
}

void SetLabel(benchmark::State& state, int index) {
    state.SetLabel(std::to_string(kSizes[index].width) + "x" +
                   std::to_string(kSizes[index].height));
}

// Selects entry `index` of lstLeft, timing that selection only. Another entry is selected
// first, untimed: the control keeps the picture it decoded last, and selecting the same entry
// again would time that instead of a decode.
void SelectTimed(benchmark::State& state, splash::QtFrmSelectDialog& dialog, int index) {
    state.PauseTiming();
    dialog.lstLeft().SetListIndex(index == 0 ? 1 : 0);
    state.ResumeTiming();
    dialog.lstLeft().SetListIndex(index);
}

void Preview_Select(benchmark::State& state) {
    const int index = static_cast<int>(state.range(0));
    auto& dialog = Shared().program->Dialog();
    for (auto _ : state) {
        SelectTimed(state, dialog, index);
        benchmark::DoNotOptimize(dialog.imgPreview().Picture().constBits());
    }
    if (dialog.imgPreview().Picture().isNull()) {
        state.SkipWithError("the picture did not load");
    }
    SetLabel(state, index);
}

void Preview_SelectAndPaint(benchmark::State& state) {
    const int index = static_cast<int>(state.range(0));
    auto& dialog = Shared().program->Dialog();
    for (auto _ : state) {
        SelectTimed(state, dialog, index);
        QPixmap shown = dialog.imgPreview().grab();
        benchmark::DoNotOptimize(shown.cacheKey());
    }
    SetLabel(state, index);
}

// Sizes and positions kept, pictures not loaded.
class NoLoadImageControl : public splash::ImageControl {
public:
    double Left() const override { return left_; }
    double Top() const override { return top_; }
    double Width() const override { return width_; }
    double Height() const override { return height_; }
    void SetLeft(double twips) override { left_ = twips; }
    void SetTop(double twips) override { top_ = twips; }
    void SetWidth(double twips) override { width_ = twips; }
    void SetHeight(double twips) override { height_ = twips; }
    bool LoadPicture(std::string) override { return true; }
    void ClearPicture() override {}

private:
    double left_ = 8280, top_ = 900, width_ = 3624, height_ = 3624;
};

void Preview_HeaderAndFit(benchmark::State& state) {
    const int index = static_cast<int>(state.range(0));
    const std::string path = PathOf(index);
    const splash::PosixFileSystem files(Shared().folder);
    const splash::FakeScreen screen;
    NoLoadImageControl control;
    const splash::PreviewBox box = splash::RecordPreviewBox(control, screen);
    for (auto _ : state) {
        splash::ShowPreview(control, screen, files, box, path);
        benchmark::DoNotOptimize(control.Top());
    }
    SetLabel(state, index);
}

void Load_QImage(benchmark::State& state) {
    const int index = static_cast<int>(state.range(0));
    const QString path = QString::fromStdString(PathOf(index));
    // The same allocation limit as the control's, or the largest picture would be refused.
    QImageReader::setAllocationLimit(splash::QtImageControl::kAllocationLimitMiB);
    for (auto _ : state) {
        QImage image;
        if (!image.load(path)) {
            state.SkipWithError("QImage could not load the file");
            break;
        }
        benchmark::DoNotOptimize(image.constBits());
    }
    SetLabel(state, index);
}

BENCHMARK(Load_QImage)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
BENCHMARK(Preview_Select)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
BENCHMARK(Preview_SelectAndPaint)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
BENCHMARK(Preview_HeaderAndFit)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The window goes while the application still exists.
    Shared().program.reset();
    std::filesystem::remove_all(Shared().folder);
    return 0;
}
