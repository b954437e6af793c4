// splash-select: the window frmSelect on Qt, for the images in the program's own folder.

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
