/*
 * Records what the program asks of its window. A message is stored before onMessageBox runs, so
 * the callback finds it in messages.
 */
#include "tests/fakes/FakeWindow.h"

namespace splash {

void FakeWindow::Move(std::int32_t left, std::int32_t top) {
    moves.push_back({left, top});
}

void FakeWindow::MessageBox(const std::string& prompt, const std::string& title, int style) {
    messages.push_back({prompt, title, style});
    if (onMessageBox) {
        onMessageBox(messages.back());
    }
}

}  // namespace splash
