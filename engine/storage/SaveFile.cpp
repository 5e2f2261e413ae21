#include "engine/storage/SaveFile.h"

#include "engine/core/Log.h"
#include "engine/storage/TextFile.h"

namespace loam {

std::filesystem::path SaveFile::CorruptPath(const std::filesystem::path& path) {
    std::filesystem::path c = path;
    c += ".corrupt";
    return c;
}

bool SaveFile::SaveJson(const std::filesystem::path& path, const Json& json) {
    return TextFile::WriteAll(path, json.dump(4));
}

void SaveFile::Delete(const std::filesystem::path& path) {
    TextFile::Flush();  // a pending backup refresh must not bring the file back
    std::error_code ec;
    std::filesystem::remove(path, ec);
    std::filesystem::remove(TextFile::BackupPath(path), ec);
}

std::optional<Json> SaveFile::ParseFile(const std::filesystem::path& path, std::string& error, bool& exists) {
    auto text = TextFile::ReadAll(path);
    exists = text.has_value();
    if (!text) return std::nullopt;
    try {
        return Json::parse(*text);
    } catch (const std::exception& e) {
        error = e.what();
        return std::nullopt;
    }
}

std::optional<Json> SaveFile::LoadJson(const std::filesystem::path& path, LoadStatus& status) {
    std::optional<Json> out;
    status = LoadInto(path, [&out](const Json& j) { out = j; });
    return out;
}

void SaveFile::QuarantineDamaged(const std::filesystem::path& path, const std::string& error) {
    Log::Error("Save file {0} cannot be parsed ({1}); it is kept as {2}", path.string(), error,
               CorruptPath(path).filename().string());
    std::error_code ec;
    std::filesystem::rename(path, CorruptPath(path), ec);
}

void SaveFile::RestoreFromBackup(const std::filesystem::path& path) {
    if (auto text = TextFile::ReadAll(TextFile::BackupPath(path))) {
        Log::Warning("Save file {0} restored from its last good copy", path.string());
        TextFile::WriteAll(path, *text);
    }
}

}  // namespace loam
