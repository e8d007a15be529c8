#pragma once
// The file service on a disk with little room left: every write takes its bytes from the room, and
// one that does not fit writes what fits and then fails as a full disk does.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>

#include "outside/files/files.h"

namespace test_support {

class SmallDisk : public files::FileSystem {
public:
    SmallDisk(files::Drives drives, std::uint64_t room) : FileSystem(std::move(drives)), room(room) {}
    mutable std::uint64_t room;

protected:
    std::error_code write_file(const std::filesystem::path& file, std::string_view bytes, bool durably) const override {
        if (bytes.size() <= room) {
            room -= bytes.size();
            return FileSystem::write_file(file, bytes, durably);
        }
        FileSystem::write_file(file, bytes.substr(0, room), durably);
        room = 0;
        return std::make_error_code(std::errc::no_space_on_device);
    }
    std::error_code copy_file(const std::filesystem::path& from, const std::filesystem::path& to) const override {
        std::ifstream in(from, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        return write_file(to, bytes, false);
    }
};

}  // namespace test_support
