#include "native/png.hpp"

#include "native/file_failure.hpp"
#include "native/sibling_file.hpp"
#include "native/wide.hpp"

#include <wincodec.h>
#include <windows.h>

#include <climits>
#include <stdexcept>

namespace veyra::ui {

namespace {

// The file a call writes, as its failures name it.
struct Destination {
    const std::string& shown; // as the caller gave it
    const std::wstring& wide; // the same in UTF-16
};

// Every step names the file; once the stream is open a step may be writing,
// and a full volume is the cause an encoder does not give.
void hr(HRESULT code, const char* step, const Destination& file, bool writing = true) {
    if (code < 0)
        detail::file_hresult_error(step, file.shown,
                                   detail::failure_cause(file.wide, code, writing), code);
}

// Releases its interface on every exit.
template <typename Interface> class Com {
public:
    Com() = default;
    Com(const Com&) = delete;
    Com& operator=(const Com&) = delete;
    ~Com() {
        if (pointer_)
            pointer_->Release();
    }
    Interface** out() { return &pointer_; }
    Interface* get() const { return pointer_; }
    Interface* operator->() const { return pointer_; }

private:
    Interface* pointer_ = nullptr;
};

// Uninitialises COM at the end only when this call initialised it.
class Apartment {
public:
    explicit Apartment(const Destination& file) {
        const HRESULT result = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
        if (result != RPC_E_CHANGED_MODE)
            hr(result, "COM initialization", file, false);
        owned_ = result >= 0;
    }
    Apartment(const Apartment&) = delete;
    Apartment& operator=(const Apartment&) = delete;
    ~Apartment() {
        if (owned_)
            CoUninitialize();
    }

private:
    bool owned_ = false;
};

std::size_t byte_count(const Pixels& pixels) {
    return static_cast<std::size_t>(pixels.width) * static_cast<std::size_t>(pixels.height) * 4;
}

void check_dimensions(const Pixels& pixels) {
    // WIC takes the whole image in one buffer whose size is a 32-bit count.
    if (pixels.width <= 0 || pixels.height <= 0 || pixels.rgba.size() != byte_count(pixels) ||
        byte_count(pixels) > UINT_MAX)
        throw std::invalid_argument("PNG dimensions");
}

std::vector<std::uint8_t> to_bgra(const std::vector<std::uint8_t>& rgba) {
    std::vector<std::uint8_t> bgra(rgba);
    for (std::size_t i = 0; i < bgra.size(); i += 4)
        std::swap(bgra[i], bgra[i + 2]);
    return bgra;
}

// Every interface is released, and with them the file, before it returns.
// The sibling is still open when a step fails, so a full volume is still full.
void encode(const std::wstring& sibling, const Pixels& pixels, const Destination& file) {
    Com<IWICImagingFactory> factory;
    hr(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                        IID_IWICImagingFactory, reinterpret_cast<void**>(factory.out())),
       "WIC factory", file, false);
    Com<IWICStream> stream;
    hr(factory->CreateStream(stream.out()), "WIC stream", file, false);
    hr(stream->InitializeFromFilename(sibling.c_str(), GENERIC_WRITE), "PNG output", file, false);
    Com<IWICBitmapEncoder> encoder;
    hr(factory->CreateEncoder(GUID_ContainerFormatPng, nullptr, encoder.out()), "PNG encoder",
       file);
    hr(encoder->Initialize(stream.get(), WICBitmapEncoderNoCache), "PNG initialize", file);
    Com<IWICBitmapFrameEncode> frame;
    Com<IPropertyBag2> properties;
    hr(encoder->CreateNewFrame(frame.out(), properties.out()), "PNG frame", file);
    hr(frame->Initialize(properties.get()), "PNG frame initialize", file);
    hr(frame->SetSize(static_cast<UINT>(pixels.width), static_cast<UINT>(pixels.height)),
       "PNG size", file);
    WICPixelFormatGUID format = GUID_WICPixelFormat32bppBGRA;
    hr(frame->SetPixelFormat(&format), "PNG pixel format", file);
    if (!IsEqualGUID(format, GUID_WICPixelFormat32bppBGRA))
        throw std::runtime_error("PNG encoder rejected BGRA");

    std::vector<std::uint8_t> bgra = to_bgra(pixels.rgba);
    hr(frame->WritePixels(static_cast<UINT>(pixels.height), static_cast<UINT>(pixels.width) * 4,
                          static_cast<UINT>(bgra.size()), bgra.data()),
       "PNG pixels", file);
    hr(frame->Commit(), "PNG frame commit", file);
    hr(encoder->Commit(), "PNG commit", file);
}

} // namespace

void save_png(const std::string& path, const Pixels& pixels) {
    check_dimensions(pixels);
    const std::wstring destination = detail::wide(path);
    const Destination file{path, destination};
    const Apartment apartment(file);
    // The destination changes only once the whole image is written.
    detail::SiblingFile sibling(destination, path, "PNG output");
    encode(sibling.path(), pixels, file);
    sibling.replace_destination("PNG replace");
}

} // namespace veyra::ui
