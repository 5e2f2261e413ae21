#pragma once
// Whole-file text I/O with the save durability rules:
// - When WriteAll returns, the new content is in place under its name: a kill of the process at
//   any later moment loses nothing of it. A kill during the call leaves the old or the new
//   content, never a mix (the text goes to "<name>.tmp", which is then renamed over the file).
// - A power cut may lose the last seconds but never leaves only a damaged file: a background
//   thread flushes each written file to the disk and then refreshes "<name>.bak", a copy known to
//   be on the disk, which the readers fall back to (SaveFile).
// The main thread pays one small write and a rename; fsyncs happen on the background thread.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace loam {

class TextFile {
public:
    // False (with an error logged) when the file cannot be written; the old content stays.
    static bool WriteAll(const std::filesystem::path& path, std::string_view content);
    static std::optional<std::string> ReadAll(const std::filesystem::path& path);
    static std::filesystem::path BackupPath(const std::filesystem::path& path);
    // Blocks until every background flush queued so far is done.
    static void Flush();
};

}  // namespace loam
