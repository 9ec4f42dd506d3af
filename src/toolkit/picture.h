// A picture as the main form holds it: a handle to the toolkit's own picture, opaque to the
// program's logic, so the form needs no toolkit to be built or filled.
#pragma once

#include <memory>
#include <utility>

namespace velmora {

class TPicture {
public:
    // The toolkit's own form of a picture; each toolkit derives its type from this.
    class TData {
    public:
        virtual ~TData() = default;
    };

    // No picture of its own: the window shows its built-in one.
    TPicture() = default;
    explicit TPicture(std::shared_ptr<const TData> data) : data_(std::move(data)) {}

    bool Empty() const { return data_ == nullptr; }
    const TData* Data() const { return data_.get(); }

private:
    std::shared_ptr<const TData> data_;
};

}  // namespace velmora
