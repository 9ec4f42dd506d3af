#include "ui/win32/wic_picture.h"

#include <wincodec.h>

#include <algorithm>
#include <array>
#include <utility>

namespace velmora {
namespace {

// A COM interface pointer, released when it goes.
template <typename T>
class TComPtr {
public:
    TComPtr() = default;
    ~TComPtr() { if (pointer_ != nullptr) pointer_->Release(); }
    TComPtr(const TComPtr&) = delete;
    TComPtr& operator=(const TComPtr&) = delete;

    T* operator->() const { return pointer_; }
    T* Get() const { return pointer_; }
    T** Out() { return &pointer_; }

private:
    T* pointer_ = nullptr;
};

// What Qt's readers answer on the Linux build, so both builds word a failure alike.
constexpr const char* UnreadableData = "Unable to read image data";
constexpr const char* UnsupportedFormat = "Unsupported image format";

// The formats WIC reads, by the name the check gives them.
const std::array<std::pair<std::string_view, const GUID*>, 6> Containers = {{
    {"png", &GUID_ContainerFormatPng}, {"jpeg", &GUID_ContainerFormatJpeg}, {"gif", &GUID_ContainerFormatGif},
    {"bmp", &GUID_ContainerFormatBmp}, {"ico", &GUID_ContainerFormatIco}, {"tiff", &GUID_ContainerFormatTiff},
}};

IWICImagingFactory* Factory() {
    // WIC lives on the program's one thread; COM stays initialised for the rest of the run.
    static IWICImagingFactory* factory = [] {
        IWICImagingFactory* made = nullptr;
        CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
        CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&made));
        return made;
    }();
    return factory;
}

SIZE Fitted(UINT width, UINT height, SIZE box) {
    // The larger scale that keeps both sides inside the box; at least one pixel each way.
    const double scale = std::min(static_cast<double>(box.cx) / width, static_cast<double>(box.cy) / height);
    return {std::max(1L, static_cast<LONG>(width * scale + 0.5)), std::max(1L, static_cast<LONG>(height * scale + 0.5))};
}

}  // namespace

TBitmap ReadFittedPicture(std::string_view bytes, const std::string& format, SIZE box, std::string& reason) {
    if (format == "cur") {
        // A cursor file is an icon file whose type field says 2 and whose entries hold a hot spot
        // where an icon's hold planes and depth; WIC's icon reader takes the entries' own headers,
        // so a copy saying 1 reads as an icon.
        std::string icon(bytes);
        if (icon.size() >= 4 && icon[2] == 2 && icon[3] == 0) icon[2] = 1;
        return ReadFittedPicture(icon, "ico", box, reason);
    }
    reason = UnreadableData;
    IWICImagingFactory* factory = Factory();
    if (factory == nullptr) return {};
    TComPtr<IWICStream> stream;
    if (FAILED(factory->CreateStream(stream.Out())) ||
        FAILED(stream->InitializeFromMemory(reinterpret_cast<BYTE*>(const_cast<char*>(bytes.data())),
                                            static_cast<DWORD>(bytes.size())))) {
        return {};
    }
    TComPtr<IWICBitmapDecoder> decoder;
    if (format.empty()) {
        if (FAILED(factory->CreateDecoderFromStream(stream.Get(), nullptr, WICDecodeMetadataCacheOnDemand,
                                                    decoder.Out()))) {
            reason = UnsupportedFormat;
            return {};
        }
    } else {
        const auto container = std::find_if(Containers.begin(), Containers.end(),
                                            [&](const auto& entry) { return entry.first == format; });
        // xpm, pbm/pgm/ppm and icns: no reader for them on Windows.
        if (container == Containers.end()) {
            reason = UnsupportedFormat;
            return {};
        }
        // The named format only: content of another one is not read in its place.
        if (FAILED(factory->CreateDecoder(*container->second, nullptr, decoder.Out())) ||
            FAILED(decoder->Initialize(stream.Get(), WICDecodeMetadataCacheOnDemand))) {
            return {};
        }
    }
    TComPtr<IWICBitmapFrameDecode> frame;
    UINT width = 0;
    UINT height = 0;
    if (FAILED(decoder->GetFrame(0, frame.Out())) || FAILED(frame->GetSize(&width, &height)) || width == 0 ||
        height == 0) {
        return {};
    }
    const SIZE size = Fitted(width, height, box);
    TComPtr<IWICBitmapScaler> scaler;
    TComPtr<IWICFormatConverter> converter;
    if (FAILED(factory->CreateBitmapScaler(scaler.Out())) ||
        FAILED(scaler->Initialize(frame.Get(), size.cx, size.cy, WICBitmapInterpolationModeFant)) ||
        FAILED(factory->CreateFormatConverter(converter.Out())) ||
        FAILED(converter->Initialize(scaler.Get(), GUID_WICPixelFormat32bppPBGRA, WICBitmapDitherTypeNone, nullptr,
                                     0.0, WICBitmapPaletteTypeCustom))) {
        return {};
    }
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = size.cx;
    info.bmiHeader.biHeight = -size.cy;  // top-down
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* pixels = nullptr;
    TBitmap bitmap(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &pixels, nullptr, 0), size);
    if (bitmap.Handle() == nullptr) return {};
    const UINT stride = static_cast<UINT>(size.cx) * 4;
    if (FAILED(converter->CopyPixels(nullptr, stride, stride * static_cast<UINT>(size.cy), static_cast<BYTE*>(pixels)))) {
        return {};
    }
    reason.clear();
    return bitmap;
}

}  // namespace velmora
