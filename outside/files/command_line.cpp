#include "shell.h"

namespace files {
namespace {

// The rules of the Microsoft C runtime: inside quotes, backslashes are literal unless they come
// before a quote, where 2n backslashes give n and 2n+1 give n and a literal quote.
void append_quoted(std::string& line, const std::string& arg) {
    if (!arg.empty() && arg.find_first_of(" \t\n\v\"") == std::string::npos) {
        line += arg;
        return;
    }
    line += '"';
    std::size_t backslashes = 0;
    for (char c : arg) {
        if (c == '\\') {
            ++backslashes;
            continue;
        }
        if (c == '"') backslashes = backslashes * 2 + 1;
        line.append(backslashes, '\\');
        backslashes = 0;
        line += c;
    }
    line.append(backslashes * 2, '\\');
    line += '"';
}

}  // namespace

std::string windows_command_line(const std::vector<std::string>& argv) {
    std::string line;
    for (std::size_t i = 0; i < argv.size(); ++i) {
        if (i > 0) line += ' ';
        // The program name is read up to the next blank or between quotes, without escapes.
        if (i == 0 && !argv[0].empty() && argv[0].find_first_of(" \t") == std::string::npos) {
            line += argv[0];
        } else if (i == 0) {
            line += '"' + argv[0] + '"';
        } else {
            append_quoted(line, argv[i]);
        }
    }
    return line;
}

}  // namespace files
