#pragma once
// The only way a step talks to a person. The window implements it with real dialogs;
// stocktake-cli and the tests with scripted answers that record every event.
#include <optional>
#include <string>

namespace steps {

enum class Icon { None = 0, Error = 16, Question = 32, Warning = 48, Information = 64 };
enum class Buttons { Ok, YesNo, YesNoCancel };
enum class Answer { Ok, Yes, No, Cancel };
enum class StatusColour { Blue, Green, Red };  // ready or working, success, failure

// Line breaks inside texts shown to the staff.
inline constexpr const char* kCrLf = "\r\n";

// Thrown by an Operator that can no longer answer (a script that has run out of answers). It ends
// the whole run: no step's error report handles it (it is not a std::exception, and
// current_failure() lets it through).
struct OperatorStopped {};

class Operator {
public:
    virtual ~Operator() = default;
    // A modal message box; no title means the application's own title.
    virtual Answer message(const std::string& text, Icon icon, Buttons buttons,
                           const std::optional<std::string>& title) = 0;
    // A modal input box; no result when cancelled.
    virtual std::optional<std::string> input(const std::string& title, const std::string& prompt,
                                             const std::string& default_text) = 0;
    // The status line: text and colour always together.
    virtual void status(const std::string& text, StatusColour colour) = 0;
    // Lets the window paint what is pending (once, after a step's blue status text).
    virtual void yield() = 0;
    // Hands a file or folder (a system path, Windows form) to the person.
    virtual void open(const std::string& path) = 0;
};

}  // namespace steps
