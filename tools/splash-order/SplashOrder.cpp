/*
 * Turns a command line into one run on the show order and an exit status. Parse checks the
 * arguments first, so a usage error opens no files; OrderRun's constructor then settles the folder
 * and the settings file and lists the images, and one of Show, Check and Set does the work. Images
 * are numbered from 1 in the order of imageFiles_, so image n is at index n - 1 throughout. The
 * order and the help go to the standard output, and messages go to the standard error, so a script
 * can read the one without the other.
 */
#include "tools/splash-order/SplashOrder.h"

#include <cstdint>
#include <utility>

#include "base/AsciiCase.h"
#include "base/Utf8.h"
#include "catalogue/Catalogue.h"
#include "settings/Ini.h"
#include "settings/IniProfile.h"
#include "settings/OrderCheck.h"
#include "settings/StoredOrder.h"

namespace splash {

namespace {

// The limits 64 and 999 are plain text here and do not follow kMaxSavedImages and kMaxStoredImage
// when those change.
constexpr std::string_view kUsage =
    "usage: splash-order show  [--folder DIR] [--settings FILE]\n"
    "       splash-order check [--folder DIR] [--settings FILE]\n"
    "       splash-order set   [--folder DIR] [--settings FILE] IMAGE ...\n"
    "       splash-order set   [--folder DIR] [--settings FILE] --empty\n"
    "       splash-order --help\n"
    "show   prints the show order the window shows at its next start, one image name a line.\n"
    "check  reports what makes that order differ from what a tool wrote into the file;\n"
    "       exit status 0: nothing to report, 1: findings, 2: the file could not be read.\n"
    "set    saves a new order as the window's OK does; IMAGE is an image's file name or its\n"
    "       number in name order (1 is the first); at most 64, numbers up to 999.\n"
    "DIR is the images' folder (default: the program's), FILE the settings file (default: the\n"
    "one the window reads and writes). See splash-order(1).\n";

// A folder or settings file left at nullopt was not given; OrderRun puts the default in its place.
struct Arguments {
    std::string command;
    std::optional<std::string> folder;
    std::optional<std::string> settings;
    bool empty = false;
    std::vector<std::string> images;
};

// nullopt (after saying why) for arguments the tool does not understand.
std::optional<Arguments> Parse(const std::vector<std::string>& args, OrderToolSystem& system) {
    const auto refuse = [&system](const std::string& why) -> std::optional<Arguments> {
        system.WriteError("splash-order: " + why + "\n");
        system.WriteError(kUsage);
        return std::nullopt;
    };
    if (args.empty()) {
        return refuse("a command is needed");
    }
    Arguments parsed;
    parsed.command = args[0];
    // The command has to come first: `--folder DIR show` is refused with --folder as the unknown
    // command.
    if (parsed.command != "show" && parsed.command != "check" && parsed.command != "set") {
        return refuse("unknown command " + DisplayText(parsed.command));
    }
    // After "--" every argument counts as an image, so a name that starts with a dash can still be
    // given to set.
    bool optionsEnded = false;
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (!optionsEnded && (arg == "--folder" || arg == "--settings")) {
            // The bound is tested before args[i + 1] is read. The path is taken whatever it looks
            // like, so `--folder --empty` names a folder called --empty; when an option is
            // repeated, the last one counts.
            if (i + 1 == args.size() || args[i + 1].empty()) {
                return refuse(arg + " needs a path");
            }
            (arg == "--folder" ? parsed.folder : parsed.settings) = args[++i];
        } else if (!optionsEnded && arg == "--empty" && parsed.command == "set") {
            // With show or check, --empty falls through to the unknown options below.
            parsed.empty = true;
        } else if (!optionsEnded && arg == "--") {
            optionsEnded = true;
        } else if (!optionsEnded && arg.starts_with("-")) {
            return refuse("unknown option " + DisplayText(arg));
        } else if (parsed.command == "set") {
            parsed.images.push_back(arg);
        } else {
            return refuse(parsed.command + " takes no images");
        }
    }
    // Tested after the loop because --empty may stand before or after the images.
    if (parsed.empty && !parsed.images.empty()) {
        return refuse("--empty takes no images");
    }
    return parsed;
}

// One run: the images found and the settings read as the window finds and reads them.
class OrderRun {
public:
    OrderRun(const Arguments& args, OrderToolSystem& system)
        : system_(system),
          folder_(args.folder.value_or(system.InstalledFolder())),
          place_(system.Open(folder_, args.settings)),
          ini_(place_.profile, place_.files) {
        // The default path needs ini_ already built, hence the body and not the initialiser list.
        ini_.IniPath = args.settings.value_or(ini_.GetWindowsDir() + kIniFileName);
        imageCount_ = EnumerateImages(place_.files, imageFiles_);
    }

    int Show() {
        if (!HaveImages()) {
            return kOrderToolRefused;
        }
        // Has to run before StartingOrder, which is handed the same ini_.
        ini_.ReadSequence(imageCount_);
        std::string out;
        for (const std::int32_t image : StartingOrder(ini_, imageCount_)) {
            // The name goes out as it is, without DisplayText, so that a script gets the real file
            // name and can pass it back to set.
            out += imageFiles_[static_cast<std::size_t>(image - 1)];
            out += '\n';
        }
        if (!system_.WriteOutput(out)) {
            system_.WriteError("splash-order: the order could not be written out\n");
            return kOrderToolFailed;
        }
        return kOrderToolDone;
    }

    int Check() {
        const FileSystem& files = place_.files;
        std::optional<std::string> bytes = files.ReadFile(ini_.IniPath, kMaxProfileFileBytes);
        // A file that is there (its size can be told without reading it) but gave nothing.
        const bool unreadable = !bytes && (files.FileSize(ini_.IniPath).has_value() ||
                                           files.IsOrdinaryFile(ini_.IniPath));
        // A missing file arrives as no bytes with unreadable false, which keeps it apart from one
        // that is there but could not be read.
        std::vector<OrderFinding> findings = CheckDeployedOrder(bytes, unreadable, imageCount_);
        if (imageCount_ == 0) {
            findings.insert(findings.begin(), {OrderFinding::Kind::NoSuchImage,
                                               std::string("there are no splash images (") +
                                                   kImagePattern + ") in " + DisplayText(folder_)});
        }
        for (const OrderFinding& finding : findings) {
            system_.WriteError(DisplayText(ini_.IniPath) + ": " + finding.text + "\n");
        }
        // Status 2 wins over the findings, which have been printed by now.
        if (unreadable) {
            return kOrderToolFailed;
        }
        return findings.empty() ? kOrderToolDone : kOrderToolRefused;
    }

    int Set(const Arguments& args) {
        // Without this, a script whose list of images came out empty would silently save an empty
        // order.
        if (args.images.empty() && !args.empty) {
            return Refuse("name the images of the new order, or give --empty for an empty one");
        }
        // Every image is resolved before anything is saved, so one unknown name leaves the file
        // alone. Repeats stay as given: `set 2 2` makes the order 2, 2.
        std::vector<std::int32_t> order;
        for (const std::string& image : args.images) {
            const std::optional<std::int32_t> number = Find(image);
            if (!number) {
                return Refuse("there is no image " + DisplayText(image) + " in " +
                              DisplayText(folder_));
            }
            order.push_back(*number);
        }
        if (const auto refusal = RefuseUnsavable(order)) {
            // The refusal's value is a count of entries in this case and an image number in the
            // other, where Name looks it up.
            if (refusal->reason == OrderRefusal::Reason::TooManyEntries) {
                return Refuse("the order holds " + std::to_string(refusal->value) +
                              " images, but at most " + std::to_string(kMaxSavedImages) +
                              " can be saved");
            }
            return Refuse("the image " + Name(refusal->value) + " cannot be saved in the order: " +
                          "only the first " + std::to_string(kMaxStoredImage) + " images can be");
        }
        // The save reads the file itself, under its lock; it needs only the images' count.
        ini_.ImagesOnDisk = imageCount_;
        const IoResult saved = SaveOrder(ini_, order);
        if (!saved.ok) {
            system_.WriteError("splash-order: the show order could not be saved to " +
                               DisplayText(ini_.IniPath) + ": " + saved.reason + ".\n");
            // Advice on rights would mislead after a failure of another kind, so it follows only a
            // denied permission.
            if (saved.permissionDenied) {
                system_.WriteError(system_.RightsAdvice() + "\n");
            }
            return kOrderToolFailed;
        }
        return kOrderToolDone;
    }

private:
    bool HaveImages() {
        if (imageCount_ > 0) {
            return true;
        }
        system_.WriteError(std::string("splash-order: no splash images (") + kImagePattern +
                           ") were found in " + DisplayText(folder_) + "\n");
        return false;
    }

    // Only for use before SaveOrder is called, as the message promises that nothing was saved.
    int Refuse(const std::string& why) {
        system_.WriteError("splash-order: " + why + "; nothing was saved\n");
        return kOrderToolRefused;
    }

    // The number must lie between 1 and the count of images, as those from Find do; it is not
    // checked here.
    std::string Name(std::int32_t image) const {
        return DisplayText(imageFiles_[static_cast<std::size_t>(image - 1)]);
    }

    // An image by its number in name order, or by its name: as written, else in another letter
    // case (Windows' names ignore it, and the window finds SPLASH*.DAT so too).
    std::optional<std::int32_t> Find(const std::string& image) const {
        // Text made only of digits is always a number, never a name. The empty text must not get
        // this far, since std::stoi throws on it.
        if (!image.empty() && image.find_first_not_of("0123456789") == std::string::npos) {
            // Five digits, at most 99999, always fit an int, so std::stoi cannot overflow. Leading
            // zeros count: 00007 is image 7, but 000007 is refused.
            if (image.size() > 5) {
                return std::nullopt;
            }
            const int number = std::stoi(image);
            if (number >= 1 && number <= imageCount_) {
                return number;
            }
            return std::nullopt;
        }
        std::optional<std::int32_t> caseless;
        for (std::size_t i = 0; i < imageFiles_.size(); ++i) {
            const auto number = static_cast<std::int32_t>(i + 1);
            if (imageFiles_[i] == image) {
                return number;
            }
            // Only the first such match is kept, and the search goes on because an exact one may
            // follow. With Splash1.dat as 1 and SPLASH1.DAT as 2, SPLASH1.DAT gives 2 and
            // splash1.dat gives 1.
            if (!caseless && EqualsIgnoringAsciiCase(imageFiles_[i], image)) {
                caseless = number;
            }
        }
        return caseless;
    }

    // The members are initialised in this order, and the constructor relies on it: place_ is
    // opened from folder_, and ini_ is built on place_. What place_ refers to belongs to the
    // system object, which must outlive the run.
    OrderToolSystem& system_;
    std::string folder_;
    OrderPlace place_;
    Ini ini_;
    std::vector<std::string> imageFiles_;
    std::int16_t imageCount_ = 0;
};

}  // namespace

int RunSplashOrder(const std::vector<std::string>& args, OrderToolSystem& system) {
    // Help is given only when asked for alone; `show --help` is an unknown option and ends with
    // the usage status.
    if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
        return system.WriteOutput(kUsage) ? kOrderToolDone : kOrderToolFailed;
    }
    const std::optional<Arguments> parsed = Parse(args, system);
    if (!parsed) {
        return kOrderToolUsage;
    }
    OrderRun run(*parsed, system);
    if (parsed->command == "show") {
        return run.Show();
    }
    if (parsed->command == "check") {
        return run.Check();
    }
    // Parse lets only three commands through, so what is left here is set.
    return run.Set(*parsed);
}

}  // namespace splash
