#pragma once

#include <cstdint>
#include <string>

namespace splash {

// Message box styles, as the Windows message box numbers them.
inline constexpr int kMbOk = 0;
inline constexpr int kMbIconExclamation = 48;
inline constexpr int kMbIconInformation = 64;

// The top-level window: its outer size, moving it, a modal message box, and ending the program.
class Window {
public:
    virtual ~Window() = default;

    // Outer size in twips, frame and title bar included. The window's logic reads it before any
    // language text is applied, while the window still has the size the layout table gives it.
    virtual double Width() const = 0;
    virtual double Height() const = 0;
    // Moves the window's top-left corner to (left, top) twips; the size stays.
    virtual void Move(std::int32_t left, std::int32_t top) = 0;
    // Modal: returns when the user has dismissed the box.
    virtual void MessageBox(const std::string& prompt, const std::string& title, int style) = 0;
    // Ends the program at once: no further event of the window is handled. The caller returns
    // straight after this call.
    virtual void EndProgram() = 0;
};

}  // namespace splash
