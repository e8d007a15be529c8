#pragma once
// An Operator that answers from a script and records every event in order: what stocktake-cli
// prints as JSON lines, and what the tests compare.
#include <deque>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "operator.h"

namespace steps {

struct Event {
    enum class Kind { Status, Message, Input, Open, Preview };
    Kind kind;
    std::string text;                 // status text, message text, input prompt, opened path
    std::optional<std::string> title; // message and input boxes
    Icon icon = Icon::None;
    Buttons buttons = Buttons::Ok;
    StatusColour colour = StatusColour::Blue;
    std::string default_text;          // input box
    std::optional<std::string> answer; // "ok", "yes", "no", "cancel", or the input text; none when unanswered

    bool operator==(const Event&) const = default;
};

// Thrown when a question or input box finds no scripted answer (its event is recorded first).
struct NoScriptedAnswer : OperatorStopped {};
// Thrown when the next answer is of the wrong kind for its box: a button ("yes", "no") for an
// input box, or a text for a question (its event is recorded first, unanswered).
struct WrongScriptedAnswer : OperatorStopped {
    std::string box;     // "input box 保存位置", "question 打开文件夹"
    std::string answer;  // as scripted
};

// The names an event's status colour and message buttons go by where it is written out:
// "blue", "green", "red"; "ok", "yesno", "yesnocancel".
const char* name_of(StatusColour colour);
const char* name_of(Buttons buttons);

class ScriptedOperator : public Operator {
public:
    // Answers in order: "yes", "no", "cancel" for question boxes; "text:STRING" for input boxes
    // ("cancel" cancels one). OK-only boxes need no answer.
    void add_answer(std::string a) { answers_.push_back(std::move(a)); }
    const std::vector<Event>& events() const { return events_; }
    void clear() { events_.clear(); }
    // Called after each event is recorded (stocktake-cli prints it).
    std::function<void(const Event&)> on_event;

    Answer message(const std::string& text, Icon icon, Buttons buttons,
                   const std::optional<std::string>& title) override;
    std::optional<std::string> input(const std::string& title, const std::string& prompt,
                                     const std::string& default_text) override;
    void status(const std::string& text, StatusColour colour) override;
    void yield() override {}
    void open(const std::string& path) override;
    // A preview the printer showed, recorded in order among the questions.
    void record_preview(const std::string& file) { record(Event{Event::Kind::Preview, file}); }

private:
    void record(Event e);
    std::deque<std::string> answers_;
    std::vector<Event> events_;
};

}  // namespace steps
