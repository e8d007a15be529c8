#include "package_parts.h"

#include <zip.h>

#include <stdexcept>

#include "outside/xlsx/zip_package.h"

namespace xlsx_test {

std::map<std::string, std::string> parts_of(const std::string& bytes) {
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* src = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
    zip_t* za = zip_open_from_source(src, ZIP_RDONLY, &error);
    if (!za) throw std::runtime_error("not a zip");
    std::map<std::string, std::string> parts;
    xlsx::PackageReader reader(bytes);
    for (zip_int64_t i = 0; i < zip_get_num_entries(za, 0); ++i) {
        std::string name = zip_get_name(za, zip_uint64_t(i), 0);
        parts[name] = *reader.read(name);
    }
    zip_discard(za);
    return parts;
}

std::string package_of(const std::map<std::string, std::string>& parts) {
    xlsx::PackageWriter writer;
    for (const auto& [name, data] : parts) writer.add(name, data);
    return writer.finish();
}

}  // namespace xlsx_test
