// splash-select: the window frmSelect on Qt, for the images in the program's own folder.

#include <malloc.h>

#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "catalogue/Catalogue.h"
#include "lang/LanguageFile.h"
#include "posix/PosixFileSystem.h"
#include "posix/ProgramFiles.h"
#include "qt/QtPictures.h"
#include "qt/QtProgram.h"
#include "qt/QtScreen.h"
#include "settings/Ini.h"
#include "splash/BuildSettings.h"

namespace {

std::string ProgramFolder() {
    if (auto folder = splash::PosixFileSystem::FindProgramFolder()) {
        return *folder;
    }
    return QCoreApplication::applicationDirPath().toStdString();
}

// "splash-select --version" and "--help" print and end before Qt starts: they need no display
// and open no window. Any other arguments are Qt's.
bool AskedFor(std::string_view option, int argc, char* argv[]) {
    return argc == 2 && std::string_view(argv[1]) == option;
}

// Like --version and the manual page, the usage is English: the language file translates what the
// window shows and says.
bool PrintUsage() {
    const std::string folder = ProgramFolder();
    const std::string settings =
        std::string(splash::build::kSettingsDir) + "/" + splash::kIniFileName;
    return std::printf(
               "usage: splash-select [--help | --version]\n"
               "Opens a window to choose which splash images (%s in %s)\n"
               "are shown, and in which order. OK writes the order to %s.\n"
               "A language file %s in %s translates the window.\n"
               "See splash-select(1).\n",
               splash::kImagePattern, folder.c_str(), settings.c_str(), splash::kLanguageFileName,
               folder.c_str()) > 0;
}

}  // namespace

int main(int argc, char* argv[]) {
    if (AskedFor("--version", argc, argv)) {
        const bool printed = std::printf("splash-select %s\n", splash::build::kVersion) > 0;
        return printed && std::fflush(stdout) == 0 ? 0 : 1;
    }
    if (AskedFor("--help", argc, argv)) {
        return PrintUsage() && std::fflush(stdout) == 0 ? 0 : 1;
    }
    // Start-up reads the language file into a block of megabytes and frees it once the table is
    // made. Kept in the heap, that memory serves the lists filled next; given back to the system,
    // it leaves them to fault in fresh pages, which on some virtual machines costs more than
    // filling them.
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 64 * 1024 * 1024);
    // The same holds for the start-up reads' threads: in one arena with the window, the memory
    // they free serves the window too. It stays one arena for the program's life, Qt's threads
    // included; those allocate little.
    mallopt(M_ARENA_MAX, 1);
    splash::UseScreenPixels();
    // Made before Qt, the files read the language file and list the folder while Qt starts; only
    // where the system does not say where the program is does Qt have to be asked first.
    std::optional<splash::ProgramFiles> files;
    if (auto folder = splash::PosixFileSystem::FindProgramFolder()) {
        files.emplace(*folder);
        files->Reads().ReadAhead();
    }
    QApplication app(argc, argv);
    QApplication::setWindowIcon(splash::ProgramQIcon());
    if (!files) {
        files.emplace(ProgramFolder());
    }

    splash::QtProgram program(*files);
    if (!program.Start()) {
        return 0;
    }
    program.Dialog().show();
    return QApplication::exec();
}
