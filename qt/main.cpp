// splash-select: the window frmSelect on Qt, for the images in the program's own folder.

#include <malloc.h>

#include <QApplication>
#include <cstdio>
#include <string_view>

#include "posix/PosixFileSystem.h"
#include "qt/QtPictures.h"
#include "qt/QtProgram.h"
#include "qt/QtScreen.h"
#include "splash/BuildSettings.h"

namespace {

std::string ProgramFolder() {
    if (auto folder = splash::PosixFileSystem::FindProgramFolder()) {
        return *folder;
    }
    return QCoreApplication::applicationDirPath().toStdString();
}

// "splash-select --version" prints the version and ends before Qt starts: it needs no display
// and opens no window.
bool AskedForVersion(int argc, char* argv[]) {
    return argc == 2 && std::string_view(argv[1]) == "--version";
}

}  // namespace

int main(int argc, char* argv[]) {
    if (AskedForVersion(argc, argv)) {
        const bool printed = std::printf("splash-select %s\n", splash::build::kVersion) > 0;
        return printed && std::fflush(stdout) == 0 ? 0 : 1;
    }
    // Start-up reads the language file into a block of megabytes and frees it once the table is
    // made. Kept in the heap, that memory serves the lists filled next; given back to the system,
    // it leaves them to fault in fresh pages, which on some virtual machines costs more than
    // filling them.
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 64 * 1024 * 1024);
    splash::UseScreenPixels();
    QApplication app(argc, argv);
    QApplication::setWindowIcon(splash::ProgramQIcon());

    splash::QtProgram program(ProgramFolder());
    if (!program.Start()) {
        return 0;
    }
    program.Dialog().show();
    return QApplication::exec();
}
