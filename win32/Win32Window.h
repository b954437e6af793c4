#pragma once

#include "platform/Screen.h"
#include "platform/Window.h"
#include "win32/Win32Api.h"

namespace splash {

// The top-level window through the Window interface.
//
// Width and Height are the outer size, frame included. MessageBox is MessageBoxW, owned by the
// window once it is visible (before that, by nobody, so that it shows on its own). EndProgram
// destroys the window, so that no further event of it is handled, and posts the quit message
// that ends the message loop; when it comes before the loop runs (during Load), Ended() tells
// main not to start it.
class Win32Window : public Window {
public:
    Win32Window(HWND window, const Screen& screen) : window_(window), screen_(screen) {}

    double Width() const override;
    double Height() const override;
    void Move(std::int32_t left, std::int32_t top) override;
    void MessageBox(const std::string& prompt, const std::string& title, int style) override;
    void EndProgram() override;

    bool Ended() const { return ended_; }

private:
    HWND window_;
    const Screen& screen_;
    bool ended_ = false;
};

}  // namespace splash
