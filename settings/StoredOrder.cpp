#include "settings/StoredOrder.h"

#include <algorithm>
#include <cstddef>

namespace splash {

std::vector<std::int32_t> StartingOrder(const Ini& ini, std::int32_t imageCount) {
    std::vector<std::int32_t> order;
    for (int i = 1; i <= kSequenceSlotCount; ++i) {
        const std::int16_t image = ini.Slot(i);
        if (image == 0) {
            break;
        }
        if (image >= 1 && image <= imageCount) {
            order.push_back(image);
        }
    }
    return order;
}

std::optional<OrderRefusal> RefuseUnsavable(std::span<const std::int32_t> order) {
    if (order.size() > static_cast<std::size_t>(kMaxSavedImages)) {
        return OrderRefusal{OrderRefusal::Reason::TooManyEntries,
                            static_cast<std::int32_t>(order.size())};
    }
    // Such a number would be stored and read back, by the programs and by the splash component,
    // as another image.
    const auto unreadable = std::find_if(
        order.begin(), order.end(), [](std::int32_t image) { return image > kMaxStoredImage; });
    if (unreadable != order.end()) {
        return OrderRefusal{OrderRefusal::Reason::ImageNumberTooLarge, *unreadable};
    }
    return std::nullopt;
}

IoResult SaveOrder(Ini& ini, std::span<const std::int32_t> order) {
    ini.SequenceSlots.fill(0);
    for (std::size_t j = 0; j < order.size(); ++j) {
        ini.SetSlot(static_cast<int>(j) + 1, static_cast<std::int16_t>(order[j]));
    }
    return ini.WriteSequence();
}

}  // namespace splash
