#include "shell_link.h"

#include <cstdint>
#include <optional>

#include "codepage.h"
#include "outside/text/little_endian.h"
#include "outside/text/unicode.h"

namespace files {
namespace {

// [MS-SHLLINK] 2.1.1 LinkFlags
constexpr std::uint32_t kHasLinkInfo = 0x02, kHasName = 0x04, kHasWorkingDir = 0x10,
                        kHasIconLocation = 0x40, kIsUnicode = 0x80;
// [MS-SHLLINK] 2.3 LinkInfoFlags
constexpr std::uint32_t kVolumeIdAndLocalBasePath = 0x01;
constexpr std::uint32_t kFileAttributeDirectory = 0x10;
constexpr std::uint32_t kDriveFixed = 3;

using Bytes = text::ByteWriter;

// The code-page copy of the path that [MS-SHLLINK] 2.3 requires beside the Unicode one. Readers
// since Windows XP take the Unicode copy; a character outside the code page is only marked.
std::string ansi_copy(const std::string& utf8) {
    if (std::optional<std::string> ansi = utf8_to_ansi(utf8)) return *ansi;
    std::string out;
    for (char16_t c : text::utf8_to_utf16(utf8))
        if (c < 0xDC00 || c > 0xDFFF) out.push_back(c < 0x80 ? static_cast<char>(c) : '?');
    return out;
}

// [MS-SHLLINK] 2.3 LinkInfo with a VolumeID and a LocalBasePath, in both code-page and Unicode form.
std::string link_info(const std::string& target) {
    constexpr std::uint32_t kHeaderSize = 0x24;  // with the two Unicode offsets
    const std::string volume_label(1, '\0');
    const std::uint32_t volume_id_size = 16 + static_cast<std::uint32_t>(volume_label.size());
    const std::string base = ansi_copy(target) + '\0';
    const std::string suffix(1, '\0');
    const std::u16string base_unicode = text::utf8_to_utf16(target) + u'\0';
    const std::u16string suffix_unicode(1, u'\0');

    const std::uint32_t volume_at = kHeaderSize;
    const std::uint32_t base_at = volume_at + volume_id_size;
    const std::uint32_t suffix_at = base_at + static_cast<std::uint32_t>(base.size());
    const std::uint32_t base_unicode_at = suffix_at + static_cast<std::uint32_t>(suffix.size());
    const std::uint32_t suffix_unicode_at = base_unicode_at + 2 * static_cast<std::uint32_t>(base_unicode.size());
    const std::uint32_t total = suffix_unicode_at + 2 * static_cast<std::uint32_t>(suffix_unicode.size());

    Bytes b;
    b.u32(total);
    b.u32(kHeaderSize);
    b.u32(kVolumeIdAndLocalBasePath);
    b.u32(volume_at);
    b.u32(base_at);
    b.u32(0);  // CommonNetworkRelativeLinkOffset
    b.u32(suffix_at);
    b.u32(base_unicode_at);
    b.u32(suffix_unicode_at);
    // [MS-SHLLINK] 2.3.1 VolumeID
    b.u32(volume_id_size);
    b.u32(kDriveFixed);
    b.u32(0);   // DriveSerialNumber
    b.u32(16);  // VolumeLabelOffset
    b.bytes(volume_label);
    b.bytes(base);
    b.bytes(suffix);
    b.utf16(base_unicode);
    b.utf16(suffix_unicode);
    return b.take();
}

// [MS-SHLLINK] 2.4 StringData: a character count and UTF-16LE characters, no terminator.
void string_data(Bytes& b, const std::string& value) {
    std::u16string s = text::utf8_to_utf16(value);
    if (s.size() > 0xFFFF) s.resize(0xFFFF);
    b.u16(static_cast<std::uint32_t>(s.size()));
    b.utf16(s);
}

}  // namespace

std::string shell_link_bytes(const ShellLink& link) {
    Bytes b;
    // [MS-SHLLINK] 2.1 ShellLinkHeader, 76 bytes
    b.u32(0x4C);
    b.bytes(std::string("\x01\x14\x02\x00\x00\x00\x00\x00\xC0\x00\x00\x00\x00\x00\x00\x46", 16));  // CLSID 00021401-…-46
    b.u32(kHasLinkInfo | kHasName | kHasWorkingDir | kHasIconLocation | kIsUnicode);
    b.u32(link.target_is_folder ? kFileAttributeDirectory : 0);
    b.u64(0);  // CreationTime, AccessTime, WriteTime: unknown, which the format allows as zero
    b.u64(0);
    b.u64(0);
    b.u32(0);  // FileSize
    b.u32(static_cast<std::uint32_t>(link.icon_index));
    b.u32(static_cast<std::uint32_t>(link.show_command));
    b.u16(0);  // HotKey: none
    b.u16(0);
    b.u32(0);
    b.u32(0);
    b.bytes(link_info(link.target));
    string_data(b, link.description);
    string_data(b, link.working_directory);
    string_data(b, link.icon_location);
    b.u32(0);  // [MS-SHLLINK] 2.5 TerminalBlock
    return b.take();
}

void save_shell_link(const FileSystem& fs, std::string_view path, const ShellLink& link) {
    fs.replace_file(path, shell_link_bytes(link));
}

}  // namespace files
