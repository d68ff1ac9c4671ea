#include "platform/fs/Paths.h"

#include <filesystem>

std::string AbsolutePath(const std::string& path) {
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(path, error);
    return error ? path : absolute.lexically_normal().string();
}

std::string FolderOf(const std::string& absolutePath) {
    return std::filesystem::path(absolutePath).parent_path().string();
}
