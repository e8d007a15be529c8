/*
 * Splits a finished package into a map of part name to data and zips such a map back into a
 * package. A test can replace one entry of the map and keep the rest.
 */
#include "package_parts.h"

#include "outside/zip/zip_reader.h"
#include "outside/xlsx/zip_package.h"

namespace xlsx_test {

std::map<std::string, std::string> parts_of(const std::string& bytes) {
    std::map<std::string, std::string> parts;
    xlsx::PackageReader reader(bytes);
    const zip::Archive archive(bytes);
    for (const auto& entry : archive.entries()) parts[entry.name] = *reader.read(entry.name);
    return parts;
}

std::string package_of(const std::map<std::string, std::string>& parts) {
    xlsx::PackageWriter writer;
    for (const auto& [name, data] : parts) writer.add(name, data);
    return writer.finish();
}

}  // namespace xlsx_test
