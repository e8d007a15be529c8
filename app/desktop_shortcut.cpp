#include "desktop_shortcut.h"

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <system_error>

#include "shell_link.h"
#include "outside/files/native_path.h"

#ifdef _WIN32
#include <windows.h>
#include <knownfolders.h>
#include <shlobj.h>
#endif

namespace app {
namespace {

constexpr const char* kShortcutIcon = "shell32.dll";
constexpr int kShortcutIconIndex = 4;

std::string description_of(std::error_code ec) {
    if (ec == std::errc::no_such_file_or_directory || ec == std::errc::not_a_directory) return "路径未找到";
    if (ec == std::errc::permission_denied || ec == std::errc::operation_not_permitted ||
        ec == std::errc::read_only_file_system)
        return "没有权限";
    if (ec == std::errc::no_space_on_device) return "磁盘已满";
    return "文件写入失败（" + ec.message() + "）";
}

// Written beside the old shortcut and renamed over it, so that a failed save leaves it whole.
void save_replacing(const std::filesystem::path& path, const std::string& bytes) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (!fs::is_directory(path.parent_path(), ec))
        throw std::runtime_error(description_of(std::make_error_code(std::errc::no_such_file_or_directory)));
    fs::path temp = path;
    temp += ".tmp";
    errno = 0;
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (out) out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (out) out.close();
        if (!out) {
            int err = errno ? errno : EACCES;
            fs::remove(temp, ec);
            throw std::runtime_error(description_of(std::error_code(err, std::generic_category())));
        }
    }
    fs::rename(temp, path, ec);
    if (ec) {
        std::error_code ignored;
        fs::remove(temp, ignored);
        throw std::runtime_error(description_of(ec));
    }
}

}  // namespace

std::filesystem::path user_desktop_folder() {
#ifdef _WIN32
    PWSTR folder = nullptr;
    HRESULT hr = SHGetKnownFolderPath(FOLDERID_Desktop, 0, nullptr, &folder);
    if (FAILED(hr)) {
        CoTaskMemFree(folder);
        throw std::runtime_error("找不到桌面文件夹");
    }
    std::filesystem::path path(folder);
    CoTaskMemFree(folder);
    return path;
#else
    const char* home = std::getenv("HOME");
    if (!home || !*home) throw std::runtime_error("找不到桌面文件夹");
    return std::filesystem::path(home) / "Desktop";
#endif
}

void 创建桌面快捷方式(const std::string& root, const steps::StocktakeContext& context, steps::Operator& op,
                      const Desktop& desktop) {
    try {
        std::filesystem::path folder = desktop.folder ? *desktop.folder : user_desktop_folder();
        std::filesystem::path lnk = folder / files::native_path(context.盘点文件夹名 + ".lnk");
        ShellLink link;
        link.target = root;
        link.show_command = 1;
        link.description = context.盘点文件夹名 + " - 盘点文件夹";
        link.working_directory = root;
        link.icon_location = kShortcutIcon;
        link.icon_index = kShortcutIconIndex;
        save_replacing(lnk, shell_link_bytes(link));
        if (desktop.shortcut_saved) desktop.shortcut_saved(files::utf8_of(lnk));
    } catch (const std::exception& e) {
        op.message(std::string("创建快捷方式失败：") + steps::kCrLf + "错误: " + e.what() + steps::kCrLf +
                       "请尝试以管理员身份运行程序。",
                   steps::Icon::Error, steps::Buttons::Ok, "错误");
        return;
    }
    op.message(std::string("快捷方式已成功创建到桌面！") + steps::kCrLf + "点击即可直接打开文件夹。",
               steps::Icon::Information, steps::Buttons::Ok, "成功");
}

}  // namespace app
