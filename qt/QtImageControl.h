#pragma once

#include <QImage>
#include <QPixmap>
#include <QWidget>
#include <string>

#include "catalogue/BitmapCheck.h"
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
    // The most memory one picture may take while it is decoded: the largest picture the preview
    // takes. The preview refuses bitmaps whose header claims more than their file holds; a
    // compressed picture (RLE, PNG) can still claim any size, and beyond this its load fails
    // instead of allocating.
    static constexpr int kAllocationLimitMiB = kMaxDecodedPictureMiB;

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
    void NamePicture(const std::string& name) override;
    bool HasPicture(const std::string& name) const override;
    bool ShowPictureAgain(const std::string& name) override;
    void ClearPicture() override;

    // The picture as loaded, unscaled; null when there is none.
    const QImage& Picture() const { return picture_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int ToPixelsX(double twips) const;
    int ToPixelsY(double twips) const;

    // The picture last decoded and the name the preview gave it (its file's state). A file
    // unchanged is not read or decoded again: the window shows the first image once for each list
    // as it starts. Dropped before any other picture is decoded, so that one picture at most is
    // held; it stays while the preview shows nothing.
    struct Decoded {
        std::string name;
        QImage picture;
    };

    const Screen& screen_;
    Decoded last_;
    QImage picture_;
    // The picture scaled to the widget's size, made when first painted at that size.
    QPixmap scaled_;
};

}  // namespace splash
