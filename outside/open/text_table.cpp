// CSV and tab-separated text under a workbook's name.
#include "outside/open/open.h"

#include "outside/text/charset.h"
#include "outside/reading/read_error.h"

namespace workbook_io {

namespace {

// A zero byte is normal in UTF-16, where "A" is 41 00 or 00 41. In the other charsets it marks
// content that is not text, which is refused before decoding.
std::string to_utf8(std::string_view bytes) {
    const text::Charset charset = text::sniff_charset(bytes);
    const bool utf16 = charset == text::Charset::Utf16LE || charset == text::Charset::Utf16BE;
    if (!utf16 && bytes.find('\0') != std::string_view::npos) reading::not_a_workbook("文件内容不是表格文本");
    return text::to_utf8(bytes, charset);
}

std::string where(int row) { return "文本表格第 " + std::to_string(row) + " 行"; }

// Tab-separated when the first line has tabs and no more commas than tabs.
char delimiter_of(std::string_view text) {
    std::string_view first = text.substr(0, text.find_first_of("\r\n"));
    std::size_t tabs = 0, commas = 0;
    for (char c : first) tabs += c == '\t', commas += c == ',';
    // A tie goes to tabs: 2 tabs and 2 commas mean tab, 2 tabs and 3 commas mean comma, and a line
    // with neither falls back to comma.
    return tabs > 0 && tabs >= commas ? '\t' : ',';
}

}  // namespace

sheet::Workbook read_text_table(std::string_view bytes) {
    std::string text = to_utf8(bytes);
    char delim = delimiter_of(text);
    sheet::Workbook wb;
    wb.source_format = sheet::FileFormat::Other;
    sheet::Sheet& s = wb.add_sheet("Sheet1");

    int row = 1, col = 1;
    std::string field;
    bool quoted = false;  // inside a quoted field
    // Stays set after the closing quote until put(), so a later quote in the same field is plain
    // text and does not open a second quoted part.
    bool was_quoted = false;
    // Ends the current field. The limits are checked even for an empty one, which otherwise leaves
    // its cell unset.
    auto put = [&] {
        if (col > sheet::kMaxCols) reading::too_large(where(row), "列数超过 16384");
        if (row > sheet::kMaxRows) reading::too_large(where(row), "行数超过 1048576");
        if (!field.empty()) {
            if (auto n = sheet::parse_number(field)) s.set_value(row, col, *n);
            else s.set_value(row, col, field);
        }
        field.clear();
        was_quoted = false;
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (quoted) {
            if (c == '"') {
                // A doubled quote inside quotes stands for one, so "a""b" in quotes reads as a"b.
                if (i + 1 < text.size() && text[i + 1] == '"') field.push_back('"'), ++i;
                else quoted = false;
            } else {
                // Delimiters and line breaks inside quotes are content and do not end the field.
                field.push_back(c);
            }
        } else if (c == '"' && field.empty() && !was_quoted) {
            quoted = was_quoted = true;
        } else if (c == delim) {
            put();
            ++col;
        } else if (c == '\r' || c == '\n') {
            // CR LF counts as one line end; otherwise each row would be followed by an empty one.
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            put();
            ++row;
            col = 1;
        } else {
            field.push_back(c);
        }
    }
    // Stores the last field when the text does not end with a line break.
    if (!field.empty() || was_quoted) put();
    return wb;
}

}  // namespace workbook_io
