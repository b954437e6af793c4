#pragma once

#include <QImage>
#include <QPixmap>
#include <QWidget>
#include <cstdint>
#include <string>

#include "platform/ImageControl.h"
#include "platform/Screen.h"

namespace splash {

// The preview's image control: a widget without border that paints its picture smoothly
// scaled to exactly its own rectangle. Twips convert to whole pixels at the screen's twips per
// pixel (halves to even) and read back from the pixels the widget was given. Whether a file is
// worth loading at all (BitmapHoldsItsPixels) is the preview's decision, made before it loads.
// The picture's path is the bytes the system gave (any bytes on Linux); the file is opened by them.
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

    // One file in one state: which file it is, its size and the times of its last changes. The
    // change time moves with every write and no program can set it back, so a file rewritten in
    // place at the same size, its modification time restored, is still another state.
    struct FileVersion {
        std::uint64_t device = 0;
        std::uint64_t inode = 0;
        std::int64_t size = -1;
        std::int64_t modifiedSeconds = 0;
        std::int64_t modifiedNanoseconds = 0;
        std::int64_t changedSeconds = 0;
        std::int64_t changedNanoseconds = 0;

        bool operator==(const FileVersion&) const = default;
    };

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int ToPixelsX(double twips) const;
    int ToPixelsY(double twips) const;

    // The picture last decoded and its file as it was then. The same file, unchanged, is not
    // decoded again: the window shows the first image once for each list as it starts. Dropped
    // before any other picture is decoded, so that one picture at most is held; it stays while
    // the preview shows nothing.
    struct Decoded {
        std::string path;
        FileVersion version;
        QImage picture;
    };

    const Screen& screen_;
    Decoded last_;
    QImage picture_;
    // The picture scaled to the widget's size, made when first painted at that size.
    QPixmap scaled_;
};

}  // namespace splash
