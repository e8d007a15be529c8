/*
 * Supplies the identifier strings that tie a written workbook package together. Readers compare
 * them as plain text, so a changed letter or slash can leave a part unrecognised; despite their
 * form, they are names and not addresses to fetch.
 */
#pragma once
// Namespaces, relationship types and content types of the parts we write [ECMA-376 Part 1
// §12.2], the transitional ones that every spreadsheet program reads.
#include <string_view>

namespace xlsx::names {

constexpr std::string_view kMain = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
// Qualifies the r:id attributes inside parts. The relationship files themselves use
// kPackageRelationships as their namespace, and the two are not interchangeable.
constexpr std::string_view kRelationships = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
constexpr std::string_view kPackageRelationships = "http://schemas.openxmlformats.org/package/2006/relationships";
constexpr std::string_view kContentTypes = "http://schemas.openxmlformats.org/package/2006/content-types";

constexpr std::string_view kRelOfficeDocument =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument";
constexpr std::string_view kRelWorksheet = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet";
constexpr std::string_view kRelStyles = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles";
constexpr std::string_view kRelSharedStrings =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings";

// Content types are declared for the parts in [Content_Types].xml. This one marks an ordinary
// workbook; macro-enabled workbooks and templates have different ones.
constexpr std::string_view kTypeWorkbook = "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml";
constexpr std::string_view kTypeWorksheet = "application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml";
constexpr std::string_view kTypeStyles = "application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml";
constexpr std::string_view kTypeSharedStrings =
    "application/vnd.openxmlformats-officedocument.spreadsheetml.sharedStrings+xml";
constexpr std::string_view kTypeRelationships = "application/vnd.openxmlformats-package.relationships+xml";

}  // namespace xlsx::names
