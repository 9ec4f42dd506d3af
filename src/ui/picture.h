// A picture as the main form holds it: the icon file's bytes and the format they are read as, so
// the form needs no toolkit to hold it and the window draws the very bytes the check judged.
#pragma once

#include <memory>
#include <string>
#include <utility>

#include "picture/picture_file.h"

namespace velmora {

class TPicture {
public:
    // No picture of its own: the window shows its built-in one.
    TPicture() = default;
    explicit TPicture(TPictureFile file) : file_(std::make_shared<const TPictureFile>(std::move(file))) {}

    bool Empty() const { return file_ == nullptr; }
    // The file's bytes and format (as the toolkit's reader names it; empty: found from the
    // content); empty texts for no picture.
    const std::string& Bytes() const { return file_ ? file_->bytes : None().bytes; }
    const std::string& Format() const { return file_ ? file_->format : None().format; }

private:
    static const TPictureFile& None() {
        static const TPictureFile none;
        return none;
    }

    std::shared_ptr<const TPictureFile> file_;
};

}  // namespace velmora
