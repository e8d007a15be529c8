/*
 * Turns one header or footer section's codes into runs of styled text. The Expander walks the
 * string once, keeping a current font and strike flag that style codes change and field codes and
 * plain characters are written with. append joins text to the last run while the style is
 * unchanged. Each helper that reads past its code letter leaves the index on the last character it
 * used, and the loop's own step moves on from there.
 */
#include "header_footer_text.h"

#include <cctype>

namespace print {

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Gives 0 to 15, or -1 for a character that is no hex digit. The cast is needed because tolower is
// undefined for negative char values, which UTF-8 bytes can be.
int hex_value(char c) {
    if (is_digit(c)) return c - '0';
    c = char(std::tolower(static_cast<unsigned char>(c)));
    return c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
}

// The style half of &"font,style", in the words Excel writes in Chinese and English.
void apply_style(std::string_view style, sheet::Font& font) {
    auto has = [&](std::string_view word) { return style.find(word) != std::string_view::npos; };
    // Both flags are set outright, so a style with none of these words, such as Regular or 常规,
    // switches bold and italic off.
    font.bold = has("加粗") || has("粗体") || has("Bold") || has("bold");
    font.italic = has("倾斜") || has("斜体") || has("Italic") || has("italic") || has("Oblique");
}

// Meant for one section: run moves the runs out at the end, and `fields_` is a reference that must
// outlive the object.
class Expander {
public:
    Expander(const PageFields& fields, const sheet::Font& normal) : fields_(fields), font_(normal) {}

    std::vector<TextRun> run(std::string_view s) {
        for (std::size_t i = 0; i < s.size(); ++i) {
            if (s[i] != '&') {
                // Goes byte by byte; the bytes of a multi-byte UTF-8 character end up together, as
                // append adds them to the same run, and none of them can equal '&'.
                append(s.substr(i, 1));
                continue;
            }
            if (i + 1 >= s.size()) break;  // a lone '&' at the end
            const char code = s[i + 1];
            i += 1;
            switch (std::toupper(static_cast<unsigned char>(code))) {
                case '&': append("&"); break;
                // On page 2, "&P+3" prints 5; offset also moves `i` past the "+3" so that it is
                // not printed.
                case 'P': append(std::to_string(fields_.page + offset(s, i))); break;
                case 'N': append(std::to_string(fields_.pages)); break;
                case 'D': append(fields_.date); break;
                case 'T': append(fields_.time); break;
                case 'A': append(fields_.sheet_name); break;
                case 'F': append(fields_.file_name); break;
                case 'Z': append(fields_.folder); break;
                case 'B': font_.bold = !font_.bold; break;
                case 'I': font_.italic = !font_.italic; break;
                case 'U': toggle_underline(sheet::Underline::Single); break;
                case 'E': toggle_underline(sheet::Underline::Double); break;
                case 'S': strike_ = !strike_; break;
                case '"': font_code(s, i); break;
                case 'K': colour_code(s, i); break;
                default:
                    if (is_digit(code)) {
                        std::size_t end = i;
                        while (end < s.size() && is_digit(s[end])) ++end;
                        // Four digits at most reach stoi, so it cannot overflow, and four are
                        // enough to see that a size is beyond 409. "&123456" leaves the size
                        // alone, yet all six digits are consumed.
                        int size = std::stoi(std::string(s.substr(i, std::min<std::size_t>(end - i, 4))));
                        if (size > 0 && size <= 409) font_.size = size;
                        i = end - 1;
                    }
                    // Anything else (&G pictures, &X/&Y raised and lowered text, codes of later
                    // versions) is dropped with its letter.
                    break;
            }
        }
        return std::move(runs_);
    }

private:
    void append(std::string_view text) {
        if (text.empty()) return;
        // Codes that cancel out leave no split: "A&B&BC" gives the single run "AC".
        if (!runs_.empty() && runs_.back().font == font_ && runs_.back().strike == strike_) {
            runs_.back().text += text;
        } else {
            runs_.push_back({std::string(text), font_, strike_});
        }
    }

    void toggle_underline(sheet::Underline kind) {
        // The same code again switches the underline off, while the other kind replaces it: &U
        // under a double underline makes it single.
        font_.underline = font_.underline == kind ? sheet::Underline::None : kind;
    }

    // &P+3 and &P-1: the page number moved by a number written right after the code.
    static int offset(std::string_view s, std::size_t& i) {
        // `i` is on the P. Without a sign and a digit after it nothing is consumed, so "&P-"
        // prints the number and then the dash.
        if (i + 2 >= s.size() || (s[i + 1] != '+' && s[i + 1] != '-') || !is_digit(s[i + 2])) return 0;
        std::size_t end = i + 2;
        while (end < s.size() && is_digit(s[end]) && end - (i + 2) < 6) ++end;
        // Six digits at most are read, which keeps stoi in range; any further digits are printed
        // as ordinary text.
        int n = std::stoi(std::string(s.substr(i + 2, end - (i + 2))));
        int sign = s[i + 1] == '-' ? -1 : 1;
        i = end - 1;
        return sign * n;
    }

    // &"font,style": i is on the opening quote.
    void font_code(std::string_view s, std::size_t& i) {
        std::size_t close = s.find('"', i + 1);
        if (close == std::string_view::npos) {
            // Without a closing quote the rest of the section is dropped.
            i = s.size();
            return;
        }
        std::string_view inside = s.substr(i + 1, close - i - 1);
        std::size_t comma = inside.find(',');
        // Without a comma this is the whole of `inside`, and the style stays as it was; "-,Bold"
        // keeps the font's name and sets bold.
        std::string_view name = inside.substr(0, comma);
        if (!name.empty() && name != "-") font_.name = std::string(name);
        if (comma != std::string_view::npos) apply_style(inside.substr(comma + 1), font_);
        i = close;
    }

    // &Krrggbb; the theme form &KttSnnn (a theme colour and a tint) is read as automatic.
    void colour_code(std::string_view s, std::size_t& i) {
        // Fewer than six characters after the K drop the rest of the section.
        if (i + 6 >= s.size()) {
            i = s.size();
            return;
        }
        std::string_view hex = s.substr(i + 1, 6);
        int v[6];
        bool plain = true;
        // &= does not stop early, so all six values are filled in. FF8000 gives 15, 15, 8, 0, 0, 0
        // and so the colour 255, 128, 0.
        for (int k = 0; k < 6; ++k) plain &= (v[k] = hex_value(hex[std::size_t(k)])) >= 0;
        if (plain) {
            font_.colour = sheet::Rgb{std::uint8_t(v[0] * 16 + v[1]), std::uint8_t(v[2] * 16 + v[3]),
                                      std::uint8_t(v[4] * 16 + v[5])};
        } else {
            font_.colour.reset();
        }
        i += 6;
    }

    const PageFields& fields_;
    sheet::Font font_;
    bool strike_ = false;
    std::vector<TextRun> runs_;
};

}  // namespace

// A fresh Expander for each call, so styles switched on in one section do not carry into the next.
std::vector<TextRun> expand_section(std::string_view codes, const PageFields& fields, const sheet::Font& normal) {
    return Expander(fields, normal).run(codes);
}

std::string plain_text(const std::vector<TextRun>& runs) {
    std::string out;
    for (const TextRun& r : runs) out += r.text;
    return out;
}

}  // namespace print
