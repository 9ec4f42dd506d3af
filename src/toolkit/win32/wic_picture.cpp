#include "toolkit/win32/wic_picture.h"

#include <wincodec.h>

#include <algorithm>
#include <array>
#include <optional>
#include <utility>

#include "picture/bmp_picture.h"
#include "picture/icns_picture.h"
#include "picture/ico_picture.h"
#include "picture/picture_file.h"
#include "picture/picture_limits.h"
#include "picture/pnm_picture.h"
#include "picture/xpm_picture.h"
#include "toolkit/win32/dib_section.h"

namespace velmora {
namespace {

// A COM interface pointer, released when it goes.
template <typename T>
class TComPtr {
public:
    TComPtr() = default;
    ~TComPtr() {
        if (pointer_ != nullptr) pointer_->Release();
    }
    TComPtr(const TComPtr&) = delete;
    TComPtr& operator=(const TComPtr&) = delete;

    T* operator->() const { return pointer_; }
    T* Get() const { return pointer_; }
    T** Out() { return &pointer_; }

private:
    T* pointer_ = nullptr;
};

// What Qt's readers return on the Linux build, so both builds give a failure alike (with
// UnreadableDataReason for content its format can't read).
constexpr const char* UnsupportedFormat = "Unsupported image format";

// The formats WIC reads, by the name the check gives them.
const std::array<std::pair<std::string_view, const GUID*>, 4> Containers = {{
    {"png", &GUID_ContainerFormatPng},
    {"jpeg", &GUID_ContainerFormatJpeg},
    {"gif", &GUID_ContainerFormatGif},
    {"tiff", &GUID_ContainerFormatTiff},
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

// Our own reader of a format WIC lacks or reads otherwise than the Linux window does, which reads
// it into 32-bit pixels; none for the others.
using TOwnReader = std::optional<TDecodedPicture> (*)(std::string_view bytes);
TOwnReader OwnReader(const std::string& format) {
    if (format == "bmp") return ReadBmpPicture;
    if (format == "xpm") return ReadXpmPicture;
    if (format == "pbm" || format == "pgm" || format == "ppm") return ReadPnmPicture;
    return nullptr;
}

SIZE Fitted(UINT width, UINT height, SIZE box) {
    // The larger scale that keeps both sides inside the box; at least one pixel each way.
    const double scale = std::min(static_cast<double>(box.cx) / width, static_cast<double>(box.cy) / height);
    return {std::max(1L, static_cast<LONG>(width * scale + 0.5)),
            std::max(1L, static_cast<LONG>(height * scale + 0.5))};
}

// source scaled to fit box and drawn into a new bitmap. A source beyond the memory bound is
// refused from its declared size, before the scaler reads any of it.
TBitmap FittedBitmap(IWICImagingFactory* factory, IWICBitmapSource* source, SIZE box) {
    UINT width = 0;
    UINT height = 0;
    if (FAILED(source->GetSize(&width, &height)) || !PictureFitsMemoryLimit(width, height, 32)) return {};
    const SIZE size = Fitted(width, height, box);
    TComPtr<IWICBitmapScaler> scaler;
    TComPtr<IWICFormatConverter> converter;
    if (FAILED(factory->CreateBitmapScaler(scaler.Out())) ||
        FAILED(scaler->Initialize(source, size.cx, size.cy, WICBitmapInterpolationModeFant)) ||
        FAILED(factory->CreateFormatConverter(converter.Out())) ||
        FAILED(converter->Initialize(scaler.Get(), GUID_WICPixelFormat32bppPBGRA, WICBitmapDitherTypeNone, nullptr, 0.0,
                                     WICBitmapPaletteTypeCustom))) {
        return {};
    }
    void* pixels = nullptr;
    TBitmap bitmap(NewTopDownBitmap(size.cx, size.cy, &pixels), size);
    if (bitmap.Handle() == nullptr) return {};
    const UINT stride = static_cast<UINT>(size.cx) * 4;
    if (FAILED(
            converter->CopyPixels(nullptr, stride, stride * static_cast<UINT>(size.cy), static_cast<BYTE*>(pixels)))) {
        return {};
    }
    return bitmap;
}

// Pixels our own reader decoded, handed to WIC as a bitmap of them (straight BGRA).
TBitmap FittedPixels(IWICImagingFactory* factory, std::optional<TDecodedPicture> decoded, SIZE box) {
    if (!decoded) return {};
    TComPtr<IWICBitmap> bitmap;
    const UINT stride = decoded->width * 4;
    if (FAILED(factory->CreateBitmapFromMemory(decoded->width, decoded->height, GUID_WICPixelFormat32bppBGRA, stride,
                                               stride * decoded->height,
                                               reinterpret_cast<BYTE*>(decoded->pixels.data()), bitmap.Out()))) {
        return {};
    }
    return FittedBitmap(factory, bitmap.Get(), box);
}

// The entry a container shows, when it has one: its PNG picture into png, or its pixels.
template <typename TEntry>
bool TakeEntry(std::optional<TEntry> entry, std::string_view& png, std::optional<TDecodedPicture>& pixels) {
    if (!entry) return false;
    png = entry->png;
    if (png.empty()) pixels = std::move(entry->pixels);
    return true;
}

// A picture WIC decodes: of the named format only (content of another one is not read in its
// place), or of the format its content shows when none is named.
TBitmap FittedWicPicture(IWICImagingFactory* factory, std::string_view bytes, const std::string& format, SIZE box,
                         std::string& reason) {
    TComPtr<IWICStream> stream;
    TComPtr<IWICBitmapDecoder> decoder;
    TComPtr<IWICBitmapFrameDecode> frame;
    if (FAILED(factory->CreateStream(stream.Out())) ||
        FAILED(stream->InitializeFromMemory(reinterpret_cast<BYTE*>(const_cast<char*>(bytes.data())),
                                            static_cast<DWORD>(bytes.size())))) {
        return {};
    }
    if (format.empty()) {
        if (FAILED(factory->CreateDecoderFromStream(stream.Get(), nullptr, WICDecodeMetadataCacheOnDemand,
                                                    decoder.Out()))) {
            reason = UnsupportedFormat;
            return {};
        }
    } else {
        const auto container = std::find_if(Containers.begin(), Containers.end(),
                                            [&](const auto& entry) { return entry.first == format; });
        if (container == Containers.end()) {
            reason = UnsupportedFormat;
            return {};
        }
        if (FAILED(factory->CreateDecoder(*container->second, nullptr, decoder.Out())) ||
            FAILED(decoder->Initialize(stream.Get(), WICDecodeMetadataCacheOnDemand))) {
            return {};
        }
    }
    if (FAILED(decoder->GetFrame(0, frame.Out()))) return {};
    return FittedBitmap(factory, frame.Get(), box);
}

}  // namespace

TBitmap ReadFittedPicture(std::string_view bytes, const std::string& format, SIZE box, std::string& reason) {
    reason = UnreadableDataReason;
    // Containers are ours to read; the entry they show is a PNG picture or pixels of ours.
    std::optional<TDecodedPicture> entryPixels;
    if (format == "icns" || format == "ico" || format == "cur") {
        std::string_view png;
        const bool read = format == "icns" ? TakeEntry(ReadIcnsEntry(bytes), png, entryPixels)
                                           : TakeEntry(ReadIcoEntry(bytes), png, entryPixels);
        if (!read) return {};
        if (!png.empty()) return ReadFittedPicture(png, "png", box, reason);
    }
    IWICImagingFactory* factory = Factory();
    if (factory == nullptr) return {};
    TBitmap fitted;
    if (entryPixels) {
        fitted = FittedPixels(factory, std::move(entryPixels), box);
    } else if (const TOwnReader read = OwnReader(format)) {
        fitted = FittedPixels(factory, read(bytes), box);
    } else {
        fitted = FittedWicPicture(factory, bytes, format, box, reason);
    }
    if (fitted.Handle() != nullptr) reason.clear();
    return fitted;
}

}  // namespace velmora
