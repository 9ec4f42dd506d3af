// Bytes in memory as libtiff reads a file, through its client calls: reads and seeks as the window's
// reader's device answers them, nothing written and nothing mapped.
#pragma once

#include <tiffio.h>

#include <algorithm>
#include <cstring>
#include <string_view>

namespace velmora {

struct TTiffMemorySource {
    std::string_view bytes;
    toff_t position = 0;

    static tmsize_t Read(thandle_t handle, void* out, tmsize_t length) {
        auto* source = static_cast<TTiffMemorySource*>(handle);
        if (length < 0 || source->position >= source->bytes.size()) return 0;
        const std::size_t count =
            std::min<std::size_t>(static_cast<std::size_t>(length), source->bytes.size() - source->position);
        std::memcpy(out, source->bytes.data() + source->position, count);
        source->position += count;
        return static_cast<tmsize_t>(count);
    }

    static tmsize_t RefuseWrite(thandle_t /*handle*/, void* /*data*/, tmsize_t /*length*/) { return -1; }

    static toff_t Seek(thandle_t handle, toff_t offset, int whence) {
        auto* source = static_cast<TTiffMemorySource*>(handle);
        const toff_t base = whence == SEEK_CUR ? source->position : whence == SEEK_END ? source->bytes.size() : 0;
        source->position = base + offset;
        return source->position;
    }

    static int CloseNothing(thandle_t /*handle*/) { return 0; }

    static toff_t Size(thandle_t handle) { return static_cast<TTiffMemorySource*>(handle)->bytes.size(); }

    static int MapNothing(thandle_t /*handle*/, void** /*base*/, toff_t* /*size*/) { return 0; }

    static void UnmapNothing(thandle_t /*handle*/, void* /*base*/, toff_t /*size*/) {}
};

}  // namespace velmora
