#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace splash {

// What makes the show order that the programs (and the splash component) read from a settings
// file differ from what a tool that edited the file meant. Deployment tools (Ansible's ini_file,
// Puppet's ini_setting, crudini, Python's configparser) match section and key names with their
// letter case and edit the last of two sections, while the readers take names in any case and
// the first section and key line: a file can look right to the tool and show another order.
struct OrderFinding {
    enum class Kind {
        Unreadable,         // the file exists but could not be read
        NoFile,             // no settings file: the default order shows
        Utf16,              // UTF-16 text, which the usual tools cannot edit
        SecondSection,      // a second [Splash] section, never read
        SectionLetterCase,  // the section named in another letter case than the programs write
        KeyLetterCase,      // an owned key named in another letter case
        SecondKey,          // a second line of an owned key, never read
        AfterOrderEnd,      // slots after the one that ends the order by accident, never read
        NoSuchImage,        // a slot that names no image present, passed over
        ImageAboveLimit,    // a slot above 999, read back as another image
        DefaultOrderShows,  // Initialized 0 and NumImagesOnDisk not the images present
    };
    Kind kind;
    // One line of English for the administrator, without a line end.
    std::string text;

    bool operator==(const OrderFinding&) const = default;
};

// The findings for a settings file of these bytes (nullopt: there is none; `unreadable`: it
// exists but could not be read) beside `imageCount` images, in the file's order. None: the
// file holds the order it appears to.
std::vector<OrderFinding> CheckDeployedOrder(const std::optional<std::string>& bytes,
                                             bool unreadable, std::int32_t imageCount);

}  // namespace splash
