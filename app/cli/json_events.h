#pragma once
// stocktake-cli's standard output: one JSON object per line for every event, in the order things
// happen. Texts are UTF-8; CR LF inside a text stays \r\n in the JSON string.
#include <optional>
#include <string>
#include <string_view>

#include "steps/common/scripted_operator.h"

namespace cli {

std::string json_string(std::string_view utf8);  // quoted and escaped; malformed UTF-8 becomes U+FFFD

std::string event_line(const steps::Event& e);
std::string shortcut_line(const std::string& path);
std::string title_line(const std::string& text);
std::string print_line(const std::string& file, const std::optional<std::string>& pdf, int pages);
std::string command_line(const std::string& line);
std::string reveal_line(const std::string& path);  // a file shown in its folder (a path of this machine)

}  // namespace cli
