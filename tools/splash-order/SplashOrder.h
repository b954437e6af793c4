#pragma once

// splash-order: the show order for administrators and scripts, without the window.
//
//   splash-order show  [--folder DIR] [--settings FILE]              the order, one name a line
//   splash-order check [--folder DIR] [--settings FILE]              what makes it differ from
//                                                                    what a tool wrote
//   splash-order set   [--folder DIR] [--settings FILE] IMAGE ...    a new order, as OK saves it
//   splash-order set   [--folder DIR] [--settings FILE] --empty      an empty order
//   splash-order --help
//
// The images are those in DIR (default: the installed program's folder), found and numbered as
// the window finds and numbers them; FILE is the settings file (default: the one the window
// reads and writes). `show` starts from the file as the window does, `set` writes through the
// window's own save (locked, every byte outside the owned keys kept), so what one says the other
// shows. Messages are English, like splash-lang's: the language file translates the window.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/FileSystem.h"
#include "platform/Profile.h"

namespace splash {

// Exit statuses. `check`: nothing to report, findings, the file could not be read. `set`: saved,
// refused (the file untouched), the save failed (the file as it was).
inline constexpr int kOrderToolDone = 0;
inline constexpr int kOrderToolRefused = 1;
inline constexpr int kOrderToolFailed = 2;
// Arguments the tool does not understand (its usage follows on the standard error).
inline constexpr int kOrderToolUsage = 2;

// The files a run works on: the images' folder as the program's folder, and the profile a save
// goes through.
struct OrderPlace {
    FileSystem& files;
    Profile& profile;
};

// What the tool needs of the system it runs on; each program's main gives its own. Text is UTF-8.
class OrderToolSystem {
public:
    virtual ~OrderToolSystem() = default;

    // The installed program's folder, where the images are unless --folder names another.
    virtual std::string InstalledFolder() = 0;
    // The files with `imageFolder` as the program's folder. `settingsFile`: the file --settings
    // named, nullopt for the program's own settings file, which a save of an ordinary user's
    // may hand to the system's privileged save.
    virtual OrderPlace Open(const std::string& imageFolder,
                            const std::optional<std::string>& settingsFile) = 0;
    // The standard output, byte for byte; false when it could not be written.
    virtual bool WriteOutput(std::string_view bytes) = 0;
    // Messages for the user on the standard error.
    virtual void WriteError(std::string_view utf8) = 0;
    // Said after a save that the system refused for lack of rights: how to give them.
    virtual std::string RightsAdvice() = 0;
};

// Runs the tool on its arguments (without the program's name) and gives its exit status.
int RunSplashOrder(const std::vector<std::string>& args, OrderToolSystem& system);

}  // namespace splash
