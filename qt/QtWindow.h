#pragma once

#include <QWidget>

#include "platform/Screen.h"
#include "platform/Window.h"

namespace splash {

// The top-level window through the Window interface.
//
// Width and Height are the outer size, frame included, as far as Qt knows it: before the
// window is first shown the window manager has not framed it yet, and the client size is all
// there is. EndProgram hides the window, stops taking input and leaves the event loop; when
// it comes before the event loop runs (during Load), Ended() tells main not to start it.
class QtWindow : public Window {
public:
    QtWindow(QWidget& window, const Screen& screen) : window_(window), screen_(screen) {}

    double Width() const override;
    double Height() const override;
    void Move(std::int32_t left, std::int32_t top) override;
    void MessageBox(const std::string& prompt, const std::string& title, int style) override;
    void EndProgram() override;

    bool Ended() const { return ended_; }

private:
    QWidget& window_;
    const Screen& screen_;
    bool ended_ = false;
};

}  // namespace splash
