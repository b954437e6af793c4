// The Linux program as main runs it (QtProgram), for the accessibility tests: its program folder
// and settings folder come from the command line, so that the tests' own files stand in for the
// installed ones.
//   splash-accessible-program PROGRAM_FOLDER SETTINGS_FOLDER

#include <QApplication>
#include <string>

#include "qt/QtProgram.h"

int main(int argc, char* argv[]) {
    if (argc != 3) {
        return 2;
    }
    splash::ProgramFiles files(argv[1], std::string(argv[2]));
    files.Reads().ReadAhead();
    QApplication app(argc, argv);
    splash::QtProgram program(files);
    if (!program.Start()) {
        return 0;
    }
    program.Dialog().show();
    return QApplication::exec();
}
