// A crash-safe write made in pieces (a level text streamed out as it is made): the pieces go
// to a temporary file beside `path`; finish() syncs it, renames it over the old file and syncs
// the directory. Until then, and whatever fails, the old file stays as it was. A writer dropped
// without finish() removes its temporary.
#pragma once

#include <string>
#include <string_view>

#include "engine/platform/Files.h"

namespace engine {

class SafeFileWriter {
public:
    explicit SafeFileWriter(std::string path);
    ~SafeFileWriter();
    SafeFileWriter(const SafeFileWriter&) = delete;
    SafeFileWriter& operator=(const SafeFileWriter&) = delete;

    // False once anything has failed; later pieces are then dropped.
    bool write(std::string_view piece);
    WriteResult finish();

private:
    void fail(const std::string& what, int err);
    std::string path_, tmp_;
    int fd_ = -1;
    bool finished_ = false;
    WriteResult result_;
};

}  // namespace engine
