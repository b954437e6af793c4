// splash-select: the window frmSelect on Qt, for the images in the program's own folder.

#include <QApplication>

#include "posix/PosixFileSystem.h"
#include "qt/QtPictures.h"
#include "qt/QtProgram.h"
#include "qt/QtScreen.h"

namespace {

std::string ProgramFolder() {
    if (auto folder = splash::PosixFileSystem::FindProgramFolder()) {
        return *folder;
    }
    return QCoreApplication::applicationDirPath().toStdString();
}

}  // namespace

int main(int argc, char* argv[]) {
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
