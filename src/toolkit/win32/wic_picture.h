// Pictures read with the Windows Imaging Component, scaled to fit a box, ready for drawing.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

namespace velmora {

// A 32-bit top-down bitmap with premultiplied alpha, owned.
class TBitmap {
public:
    TBitmap() = default;
    TBitmap(HBITMAP handle, SIZE size) : handle_(handle), size_(size) {}
    ~TBitmap() {
        if (handle_ != nullptr) DeleteObject(handle_);
    }
    TBitmap(TBitmap&& other) noexcept : handle_(other.handle_), size_(other.size_) { other.handle_ = nullptr; }
    TBitmap& operator=(TBitmap&& other) noexcept {
        std::swap(handle_, other.handle_);
        std::swap(size_, other.size_);
        return *this;
    }

    HBITMAP Handle() const { return handle_; }
    SIZE Size() const { return size_; }

private:
    HBITMAP handle_ = nullptr;
    SIZE size_{0, 0};
};

// Reads bytes in format ("png", "jpeg", "gif", "bmp", "ico", "cur", "tiff", "xpm", "pbm", "pgm", "ppm",
// "icns"; empty: told by the content)
// and scales the picture to the largest size within box with its proportions kept. On failure
// returns an empty bitmap and sets reason.
TBitmap ReadFittedPicture(std::string_view bytes, const std::string& format, SIZE box, std::string& reason);

}  // namespace velmora
