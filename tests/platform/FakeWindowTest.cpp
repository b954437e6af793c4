#include <gtest/gtest.h>

#include <vector>

#include "support/WindowContract.h"
#include "tests/fakes/FakeWindow.h"

namespace splash::testing {

// The fake window shows nothing: it records where it was moved to, in twips as given, and each
// message box, which the user dismisses at once.
struct FakeWindowSubject {
    static constexpr bool kWholePixels = false;
    static constexpr bool kReadsTheIcon = true;

    Window& Win() { return window; }
    TwipsPoint Position() const {
        if (window.moves.empty()) {
            return {};
        }
        return {static_cast<double>(window.moves.back().left),
                static_cast<double>(window.moves.back().top)};
    }
    void DismissNextMessageBox() {}
    std::vector<ShownMessage> Shown() const {
        std::vector<ShownMessage> shown;
        for (const auto& message : window.messages) {
            shown.push_back({message.prompt, message.title, message.style & kMbIconMask});
        }
        return shown;
    }
    bool Ended() const { return window.Ended(); }
    bool Gone() const { return window.Ended(); }

    FakeWindow window;
};

INSTANTIATE_TYPED_TEST_SUITE_P(Fake, WindowContract, FakeWindowSubject);

}  // namespace splash::testing
