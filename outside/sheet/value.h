#pragma once
// A cell's value and the ways Excel turns values into text and numbers.
#include <cstdint>
#include <cstring>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

namespace sheet {

// Excel's error values, by their BIFF code.
enum class ErrorCode : std::uint8_t {
    Null = 0x00,   // #NULL!
    Div0 = 0x07,   // #DIV/0!
    Value = 0x0F,  // #VALUE!
    Ref = 0x17,    // #REF!
    Name = 0x1D,   // #NAME?
    Num = 0x24,    // #NUM!
    NA = 0x2A,     // #N/A
};

std::string_view error_text(ErrorCode);                    // "#N/A"
std::optional<ErrorCode> error_from_text(std::string_view); // "#N/A" -> NA

struct Empty {
    bool operator==(const Empty&) const = default;
};

// Empty, number, text (UTF-8), boolean or error, in 16 bytes: a sheet holds millions of them.
// A text of up to 15 bytes (a 13-digit bar code, a short Chinese name) lives inside the value;
// a longer one is shared between copies, so copying a read string into many cells costs no
// allocation. Copies of one value must not be made on two threads at once.
class Value {
public:
    enum class Kind : std::uint8_t { Empty, Number, Text, Boolean, Error };

    Value() noexcept { clear(); }
    Value(Empty) noexcept { clear(); }
    Value(double d) noexcept {
        clear();
        std::memcpy(bytes_, &d, sizeof d);
        bytes_[kTag] = kNumberTag;
    }
    Value(bool b) noexcept {
        clear();
        bytes_[0] = b;
        bytes_[kTag] = kBooleanTag;
    }
    Value(ErrorCode e) noexcept {
        clear();
        bytes_[0] = char(e);
        bytes_[kTag] = kErrorTag;
    }
    Value(std::string_view text);
    Value(const std::string& text) : Value(std::string_view(text)) {}
    Value(const char* text) : Value(std::string_view(text)) {}

    Value(const Value& other) noexcept {
        std::memcpy(bytes_, other.bytes_, sizeof bytes_);
        if (auto* h = heap()) ++h->refs;
    }
    Value(Value&& other) noexcept {
        std::memcpy(bytes_, other.bytes_, sizeof bytes_);
        other.clear();
    }
    Value& operator=(const Value& other) noexcept {
        if (this != &other) {
            Value copy(other);
            swap(copy);
        }
        return *this;
    }
    Value& operator=(Value&& other) noexcept {
        Value moved(std::move(other));
        swap(moved);
        return *this;
    }
    ~Value() {
        if (tag_byte() == kHeapText) release();
    }

    Kind kind() const noexcept {
        const std::uint8_t tag = tag_byte();
        return tag >= kInlineText ? Kind::Text : Kind(tag);
    }
    bool is_empty() const noexcept { return tag_byte() == kEmptyTag; }
    bool is_number() const noexcept { return tag_byte() == kNumberTag; }
    bool is_text() const noexcept { return kind() == Kind::Text; }
    bool is_boolean() const noexcept { return tag_byte() == kBooleanTag; }
    bool is_error() const noexcept { return tag_byte() == kErrorTag; }

    // The payload; each only for a value of that kind.
    double number() const noexcept {
        double d;
        std::memcpy(&d, bytes_, sizeof d);
        return d;
    }
    std::string_view text() const noexcept {
        if (auto* h = heap()) return {h->chars(), h->size};
        return {bytes_, std::size_t(tag_byte() - kInlineText)};
    }
    bool boolean() const noexcept { return bytes_[0] != 0; }
    ErrorCode error() const noexcept { return ErrorCode(std::uint8_t(bytes_[0])); }

    // The payload when the value is of that kind, else none.
    std::optional<double> if_number() const noexcept {
        return is_number() ? std::optional<double>(number()) : std::nullopt;
    }
    std::optional<std::string_view> if_text() const noexcept {
        return is_text() ? std::optional<std::string_view>(text()) : std::nullopt;
    }

    bool operator==(const Value& other) const noexcept;

    void swap(Value& other) noexcept {
        char t[sizeof bytes_];
        std::memcpy(t, bytes_, sizeof t);
        std::memcpy(bytes_, other.bytes_, sizeof t);
        std::memcpy(other.bytes_, t, sizeof t);
    }

private:
    struct Heap {
        std::uint32_t refs;
        std::uint32_t size;
        const char* chars() const { return reinterpret_cast<const char*>(this + 1); }
        char* chars() { return reinterpret_cast<char*>(this + 1); }
    };
    static constexpr std::size_t kTag = 15;
    static constexpr std::uint8_t kEmptyTag = 0, kNumberTag = 1, kHeapText = 2, kBooleanTag = 3, kErrorTag = 4;
    static constexpr std::uint8_t kInlineText = 16;  // + the length, up to 15 bytes
    static constexpr std::size_t kInlineCapacity = kTag;
    static_assert(std::uint8_t(Kind::Text) == kHeapText && std::uint8_t(Kind::Boolean) == kBooleanTag &&
                  std::uint8_t(Kind::Error) == kErrorTag);

    std::uint8_t tag_byte() const noexcept { return std::uint8_t(bytes_[kTag]); }
    void clear() noexcept { std::memset(bytes_, 0, sizeof bytes_); }
    Heap* heap() const noexcept {
        if (tag_byte() != kHeapText) return nullptr;
        Heap* h;
        std::memcpy(&h, bytes_, sizeof h);
        return h;
    }
    void release() noexcept;

    char bytes_[16];  // read through memcpy: a cell packs its format right after it
};
static_assert(sizeof(Value) == 16);

inline bool is_empty(const Value& v) { return v.is_empty(); }
inline bool is_number(const Value& v) { return v.is_number(); }
inline bool is_text(const Value& v) { return v.is_text(); }

// How test frameworks print a value: (empty), 12.5, "text", TRUE, #N/A.
void PrintTo(const Value&, std::ostream*);

// The text form of a value, as Excel's CStr/Text gives it for a General cell:
// a number as its plain decimal digits with up to 15 significant digits and never
// an exponent for whole numbers (a 13-digit bar code stays 13 digits); empty gives "";
// TRUE/FALSE; "#N/A" and the like.
std::string text_of(const Value&);
std::string number_text(double);

// Whether a text reads as a number the way Excel's IsNumeric/Val reads it: blanks
// around it, a sign, a decimal point, thousands separators and an exponent allowed.
std::optional<double> parse_number(std::string_view text);

// A value read as a number: numbers as they are, number-like texts, booleans (TRUE=-1
// as in VBA), and an empty cell as 0. Anything else gives no number.
std::optional<double> number_of(const Value&);

// Removes leading and trailing blanks (U+0020 only, as VBA's Trim does).
std::string trim_blanks(std::string_view);

}  // namespace sheet
