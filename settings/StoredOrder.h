#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "platform/FileSystem.h"
#include "settings/Ini.h"

namespace splash {

// A show order longer than this cannot be saved: the settings file has 64 slots.
inline constexpr int kMaxSavedImages = kSequenceSlotCount;

// The show order a program starts with, from the slots ReadSequence left: slot 1, 2, ... up to the
// first 0, passing over a slot that names no image present (a hand-edited file, or images removed
// since the save), so that the rest of the order is kept. The window and the command line start
// from the same order.
std::vector<std::int32_t> StartingOrder(const Ini& ini, std::int32_t imageCount);

// Why an order cannot be saved so that every reader reads it back as it was.
struct OrderRefusal {
    enum class Reason {
        TooManyEntries,       // more than kMaxSavedImages entries
        ImageNumberTooLarge,  // an image above kMaxStoredImage, read back as another image
    };
    Reason reason;
    // TooManyEntries: the number of entries; ImageNumberTooLarge: the first such image.
    std::int32_t value;
};

// nullopt when `order` can be saved as it is.
std::optional<OrderRefusal> RefuseUnsavable(std::span<const std::int32_t> order);

// Writes `order` (which RefuseUnsavable took) with WriteSequence: Initialized=1, NumImagesOnDisk
// and the slots, the unused ones 0.
IoResult SaveOrder(Ini& ini, std::span<const std::int32_t> order);

}  // namespace splash
