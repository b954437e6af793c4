#pragma once

#include "platform/ImageControl.h"
#include "platform/Screen.h"
#include "win32/Win32Handles.h"

namespace splash {

// The preview's image control: a child window without border that paints its picture scaled to
// exactly its own rectangle with GDI's smoothing stretch (HALFTONE). Twips convert to whole
// pixels at the screen's twips per pixel (halves to even) and read back from the pixels the
// window was given.
class Win32ImageControl : public ImageControl {
public:
    // Creates the control as a child of `parent`, `rect` in the parent's client pixels.
    Win32ImageControl(const Screen& screen, HWND parent, const RECT& rect);
    Win32ImageControl(const Win32ImageControl&) = delete;
    Win32ImageControl& operator=(const Win32ImageControl&) = delete;
    ~Win32ImageControl() override;

    HWND Handle() const { return window_; }
    // The picture as loaded; null when there is none.
    HBITMAP Picture() const { return picture_.get(); }

    double Left() const override;
    double Top() const override;
    double Width() const override;
    double Height() const override;
    void SetLeft(double twips) override;
    void SetTop(double twips) override;
    void SetWidth(double twips) override;
    void SetHeight(double twips) override;
    // A DIB section made from the bytes, in the file's own depth, through GDI (which expands RLE
    // rows); never Windows' loader by name. Only what GDI draws in every version is taken: 1 to 32
    // bits a pixel, uncompressed, bit fields or RLE.
    bool LoadPicture(std::string bytes) override;
    void ClearPicture() override;

private:
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    // Draws the picture stretched over the whole client area into `target`.
    void Paint(HDC target) const;
    RECT Placement() const;
    void Place(int left, int top, int width, int height);
    int ToPixelsX(double twips) const;
    int ToPixelsY(double twips) const;

    const Screen& screen_;
    HWND window_ = nullptr;
    UniqueBitmap picture_;
};

}  // namespace splash
