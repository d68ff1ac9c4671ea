#include "platform/fs/PrivateFolder.h"

#include "platform/fs/Paths.h"
#include "platform/fs/WindowsText.h"

namespace {

bool IsSeparator(char c) {
    return c == '\\' || c == '/';
}

// Where the folders that can be made begin: after "C:\", or after the share
// of "\\server\share\".
std::size_t RootLength(const std::string& path) {
    if (path.size() >= 3 && path[1] == ':' && IsSeparator(path[2]))
        return 3;
    if (path.size() >= 2 && IsSeparator(path[0]) && IsSeparator(path[1])) {
        const std::size_t server = path.find_first_of("\\/", 2);
        const std::size_t share =
            server == std::string::npos ? server : path.find_first_of("\\/", server + 1);
        return share == std::string::npos ? path.size() : share + 1;
    }
    return 0;
}

bool MakeFolder(const std::string& folder, std::string& reason) {
    const std::wstring wide = WideFromNarrow(folder);
    if (::GetFileAttributesW(wide.c_str()) != INVALID_FILE_ATTRIBUTES)
        return true;
    if (::CreateDirectoryW(wide.c_str(), nullptr) || ::GetLastError() == ERROR_ALREADY_EXISTS)
        return true;
    reason =
        "the folder " + folder + " could not be made (" + SystemErrorText(::GetLastError()) + ")";
    return false;
}

} // namespace

bool MakePrivateFoldersFor(const std::string& filePath, std::string& reason) {
    const std::string folder = FolderOf(AbsolutePath(filePath));
    for (std::size_t end = folder.find_first_of("\\/", RootLength(folder));;
         end = folder.find_first_of("\\/", end + 1)) {
        if (!MakeFolder(folder.substr(0, end), reason))
            return false;
        if (end == std::string::npos)
            return true;
    }
}
