#pragma once

#include <QImage>
#include <QPixmap>
#include <QWidget>

#include "platform/ImageControl.h"
#include "platform/Screen.h"

namespace splash {

// The preview's image control: a widget without border that paints its picture smoothly
// scaled to exactly its own rectangle. Twips convert to whole pixels at the screen's twips per
// pixel (halves to even) and read back from the pixels the widget was given. Whether a file is
// worth loading at all (BitmapHoldsItsPixels) is the preview's decision, made before it loads.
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
    bool LoadPicture(const std::string& path) override;
    void ClearPicture() override;

    // The picture as loaded, unscaled; null when there is none.
    const QImage& Picture() const { return picture_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int ToPixelsX(double twips) const;
    int ToPixelsY(double twips) const;

    const Screen& screen_;
    QImage picture_;
    // The picture scaled to the widget's size, made when first painted at that size.
    QPixmap scaled_;
};

}  // namespace splash
