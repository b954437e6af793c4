#pragma once

#include <QDateTime>
#include <QImage>
#include <QPixmap>
#include <QWidget>

#include "platform/ImageControl.h"
#include "platform/Screen.h"

namespace splash {

// The preview's image control: a widget without border that paints its picture smoothly
// scaled to exactly its own rectangle. Twips convert to whole pixels at the screen's twips per
// pixel (halves to even) and read back from the pixels the widget was given. A bitmap whose file
// cannot hold the pixels its header claims (BitmapHoldsItsPixels) is refused before it is decoded.
class QtImageControl : public QWidget, public ImageControl {
    Q_OBJECT

public:
    // The most memory one picture may take while it is decoded. A bitmap header can claim any
    // size; beyond this the load fails instead of allocating.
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

    // The picture last decoded and its file as it was then (path, size, modification time).
    // The same file, unchanged, is not decoded again: the window shows the first image once for
    // each list as it starts. Dropped before any other picture is decoded, so that one picture
    // at most is held.
    struct Decoded {
        QString path;
        qint64 size = -1;
        QDateTime modified;
        QImage picture;
    };

    const Screen& screen_;
    Decoded last_;
    QImage picture_;
    // The picture scaled to the widget's size, made when first painted at that size.
    QPixmap scaled_;
};

}  // namespace splash
