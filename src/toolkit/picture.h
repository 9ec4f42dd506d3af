// A picture as the main form holds it: the icon file's bytes and the format they are read as, so
// the form needs no toolkit to hold it and the window draws the very bytes the check judged.
#pragma once

#include <memory>
#include <string>
#include <utility>

namespace velmora {

class TPicture {
public:
    // No picture of its own: the window shows its built-in one.
    TPicture() = default;
    // format as the toolkit's reader names it ("png", "jpeg", ...); empty: found from the content.
    TPicture(std::string bytes, std::string format)
        : file_(std::make_shared<const TFile>(TFile{std::move(bytes), std::move(format)})) {}

    bool Empty() const { return file_ == nullptr; }
    // The file's bytes and format; empty texts for no picture.
    const std::string& Bytes() const { return file_ ? file_->bytes : None().bytes; }
    const std::string& Format() const { return file_ ? file_->format : None().format; }

private:
    struct TFile {
        std::string bytes;
        std::string format;
    };
    static const TFile& None() {
        static const TFile none;
        return none;
    }

    std::shared_ptr<const TFile> file_;
};

}  // namespace velmora
