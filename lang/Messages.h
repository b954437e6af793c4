#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace splash {

// A message of the program's own, one the window's design does not have. Each is a section of
// the language table, found like NoImages (any item will do), and its English text is the
// default when the language file has no text for it. In a text, %1, %2 ... stand for the values
// the message names below; a language file starts a new line with \r, as in any message.
struct OwnMessage {
    std::string_view key;
    std::string_view english;
};

// OK could not write the settings file. %1: the settings file, %2: the system's reason.
inline constexpr OwnMessage kSaveFailedMessage{"SaveFailed",
                                               "The show order could not be saved to %1: %2."};

// OK with more entries than the settings file has slots. %1: the entries in the show order,
// %2: the most that can be saved.
inline constexpr OwnMessage kTooManyImagesMessage{
    "TooManyImages",
    "The show order holds %1 images, but at most %2 can be saved. Remove some of them and press "
    "OK again."};

// OK with an image in the show order whose number the settings file cannot hold so that it reads
// back as that image. %1: the first such image's name, %2: the largest number that reads back.
inline constexpr OwnMessage kImageNumberTooLargeMessage{
    "ImageNumberTooLarge",
    "The image %1 cannot be saved in the show order: only the first %2 images can be. Remove it "
    "from the show order and press OK again."};

// No image at start-up, when NoImages has no text. %1: the pattern of the image files' names,
// %2: the folder that was searched (the program's).
inline constexpr OwnMessage kNoImagesFoundMessage{
    "NoImagesFound",
    "No splash images (%1) were found in %2.\r\nPut them in that folder and start the program "
    "again."};

// `text` with each %1 ... %9 replaced by the value of that number; a number without a value, and
// any other %, stays as it is. Values are put in as they are, never searched for % themselves.
std::string FillIn(std::string_view text, const std::vector<std::string>& values);

}  // namespace splash
