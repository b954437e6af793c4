// splash-write-ico: writes the program's icon file for the resource compiler. It runs on the
// build machine, so it is built by the build machine's own compiler.

#include <cstdio>
#include <fstream>

#include "win32/icon/IcoFile.h"

int main(int argc, char* argv[]) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: splash-write-ico OUTPUT.ico\n");
        return 2;
    }
    const std::string bytes = splash::IcoFileBytes();
    std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) {
        std::fprintf(stderr, "splash-write-ico: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
