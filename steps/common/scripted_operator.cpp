/*
 * Each box builds an Event, settles its answer from the front of the queue and hands it to record,
 * so one list keeps boxes, status changes and opened paths in call order. Answers match boxes by
 * position alone, so a surplus or missing one shifts those after it.
 */
#include "scripted_operator.h"

namespace steps {

const char* name_of(StatusColour colour) {
    switch (colour) {
        case StatusColour::Blue: return "blue";
        case StatusColour::Green: return "green";
        case StatusColour::Red: return "red";
    }
    return "blue";
}

const char* name_of(Buttons buttons) {
    switch (buttons) {
        case Buttons::Ok: return "ok";
        case Buttons::YesNo: return "yesno";
        case Buttons::YesNoCancel: return "yesnocancel";
    }
    return "ok";
}

void ScriptedOperator::record(Event e) {
    events_.push_back(std::move(e));
    // The callback gets a reference into events_, which recording another event may invalidate;
    // copy whatever must outlive the call.
    if (on_event) on_event(events_.back());
}

Answer ScriptedOperator::message(const std::string& text, Icon icon, Buttons buttons,
                                 const std::optional<std::string>& title) {
    Event e{Event::Kind::Message, text, title, icon, buttons};
    if (buttons == Buttons::Ok) {
        e.answer = "ok";
        record(std::move(e));
        return Answer::Ok;
    }
    if (answers_.empty()) {
        record(std::move(e));
        throw NoScriptedAnswer();
    }
    std::string a = answers_.front();
    answers_.pop_front();
    if (a.starts_with("text:")) {
        // An untitled box is named by its text's first line; without a '\r', find returns npos and
        // substr keeps the whole text.
        const std::string box = "question " + (title ? *title : text.substr(0, text.find('\r')));
        record(std::move(e));
        throw WrongScriptedAnswer{{}, box, a};
    }
    // Any word other than "yes" or "no" counts as Cancel, so "cancel" on a YesNo box returns No
    // and is recorded as "no".
    Answer result = a == "yes" ? Answer::Yes : a == "no" ? Answer::No : Answer::Cancel;
    if (result == Answer::Cancel && buttons == Buttons::YesNo) result = Answer::No;  // no Cancel button there
    e.answer = result == Answer::Yes ? "yes" : result == Answer::No ? "no" : "cancel";
    record(std::move(e));
    return result;
}

std::optional<std::string> ScriptedOperator::input(const std::string& title, const std::string& prompt,
                                                   const std::string& default_text) {
    Event e{Event::Kind::Input, prompt, title};
    e.default_text = default_text;
    if (answers_.empty()) {
        record(std::move(e));
        throw NoScriptedAnswer();
    }
    std::string a = answers_.front();
    answers_.pop_front();
    if (a != "cancel" && !a.starts_with("text:")) {
        record(std::move(e));
        throw WrongScriptedAnswer{{}, "input box " + title, a};
    }
    std::optional<std::string> result;
    // "text:abc" gives "abc" and a bare "text:" an empty string, while "cancel" leaves no value,
    // both returned and in the event.
    if (a.starts_with("text:")) result = a.substr(5);
    e.answer = result;
    record(std::move(e));
    return result;
}

void ScriptedOperator::status(const std::string& text, StatusColour colour) {
    Event e{Event::Kind::Status, text};
    e.colour = colour;
    record(std::move(e));
}

void ScriptedOperator::open(const std::string& path) { record(Event{Event::Kind::Open, path}); }

}  // namespace steps
