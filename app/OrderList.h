#pragma once

namespace splash {

// The two lists of the window: every image, and the show order.
enum class OrderList { lstLeft, lstRight };

}  // namespace splash
