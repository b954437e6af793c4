#pragma once

#include <QImage>
#include <QPixmap>
#include <QWidget>
#include <cstddef>
#include <string>

#include "platform/ImageControl.h"
#include "platform/Screen.h"

namespace splash {

// The preview's image control: a widget without border that paints its picture smoothly
// scaled to exactly its own rectangle. Twips convert to whole pixels at the screen's twips per
// pixel (halves to even) and read back from the pixels the widget was given. Whether a file is
// worth loading at all (BitmapHoldsItsPixels) is the preview's decision, made before it hands the
// file's bytes over; the control decodes those bytes as a bitmap and nothing else.
class QtImageControl : public QWidget, public ImageControl {
    Q_OBJECT

public:
    // The most memory one picture may take while it is decoded. The preview refuses bitmaps
    // whose header claims more than their file holds; a compressed picture (RLE, PNG) can still
    // claim any size, and beyond this its load fails instead of allocating.
    static constexpr int kAllocationLimitMiB = 256;

    QtImageControl(const Screen& screen, QWidget* parent = nullptr);

    double Left() const override;
    double Top() const override;
    double Width() const override;
    double Height() const override;
    void SetLeft(double twips) override;
    void SetTop(double twips) override;
    void SetWidth(double twips) override;
    void SetHeight(double twips) override;
    bool LoadPicture(std::string bytes) override;
    void ClearPicture() override;

    // The picture as loaded, unscaled; null when there is none.
    const QImage& Picture() const { return picture_; }

    // What tells one picture's bytes from another's: their length and a 64-bit hash of them. Two
    // different pictures that met here would show the one decoded before, which was checked too.
    struct BytesKey {
        std::size_t size = 0;
        std::size_t hash = 0;

        bool operator==(const BytesKey&) const = default;
    };

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int ToPixelsX(double twips) const;
    int ToPixelsY(double twips) const;

    // The picture last decoded and the key of its bytes. The same bytes are not decoded again:
    // the window shows the first image once for each list as it starts. Only the key is kept, not
    // the bytes, so that the next picture's bytes and this one are never held together. Dropped
    // before any other picture is decoded, so that one picture at most is held; it stays while
    // the preview shows nothing.
    struct Decoded {
        BytesKey key;
        QImage picture;
    };

    const Screen& screen_;
    Decoded last_;
    QImage picture_;
    // The picture scaled to the widget's size, made when first painted at that size.
    QPixmap scaled_;
};

}  // namespace splash
