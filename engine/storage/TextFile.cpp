/*
 * Thin whole-file helpers: writes go through DurableWriter and reads through fileops.
 */
#include "engine/storage/TextFile.h"

namespace loam {

std::filesystem::path TextFile::BackupPath(const std::filesystem::path& path) {
    return DurableWriter::BackupPath(path);
}

bool TextFile::WriteAll(const std::filesystem::path& path, std::string_view content,
                        const BackupPolicy& backups) {
    std::error_code ec;
    // The error code keeps this call from throwing and is not examined; the result of Replace
    // decides what the caller gets.
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
    return static_cast<bool>(DurableWriter::Replace(path, content, backups));
}

std::optional<std::string> TextFile::ReadAll(const std::filesystem::path& path) {
    fileops::ReadOptions options;
    options.followSymlinks = true;
    fileops::ReadResult r = fileops::ReadFile(path, options);
    if (!r.ok()) return std::nullopt;
    // A member is not moved implicitly on return; without the move the whole content would be
    // copied.
    return std::move(r.bytes);
}

fileops::ReadResult TextFile::Read(const std::filesystem::path& path, const fileops::ReadOptions& options) {
    return fileops::ReadFile(path, options);
}

void TextFile::Flush() {
    DurableWriter::Flush();
}

}  // namespace loam
