#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/Window.h"

namespace splash {

// A top-level window for tests: told its outer size, it records every move, every message box
// and every EndProgram call.
class FakeWindow : public Window {
public:
    struct Placement {
        std::int32_t left = 0;
        std::int32_t top = 0;
        bool operator==(const Placement&) const = default;
    };
    struct Message {
        std::string prompt;
        std::string title;
        int style = 0;
        bool operator==(const Message&) const = default;
    };

    // About the outer size of the window the layout table builds: the 12072 x 5904 twip client area
    // inside a 3-pixel dialog frame and an 18-pixel title bar, at 15 twips per pixel.
    double width = 12162;
    double height = 6264;

    std::vector<Placement> moves;
    std::vector<Message> messages;
    int endProgramCount = 0;
    // Runs while a message box is "open", before MessageBox returns; lets a test look at the
    // state the user sees at that moment.
    std::function<void(const Message&)> onMessageBox;

    bool Ended() const { return endProgramCount > 0; }

    double Width() const override { return width; }
    double Height() const override { return height; }
    void Move(std::int32_t left, std::int32_t top) override;
    void MessageBox(const std::string& prompt, const std::string& title, int style) override;
    void EndProgram() override { ++endProgramCount; }
};

}  // namespace splash
