/*
 * Runs one command line from parsing to exit status. It wires the scripted operator, the printer,
 * the shell and the window together, then plays the actions on that one window, so each action
 * finds the state left by those before it. The callbacks pass what happens to emit, which writes
 * it to out; complaints go to err.
 */
#include "run.h"

#include <chrono>
#include <thread>

#include "app/plain_form.h"
#include "outside/print/printout.h"
#include "outside/files/native_path.h"
#include "json_events.h"
#include "options.h"
#include "pdf_printer.h"
#include "steps/common/printer.h"
#include "steps/common/recording_shell.h"

namespace cli {
namespace {

// Once a single --drive is given, the default drives are not consulted at all.
files::Drives drives_of(const Options& o) {
    if (o.drives.empty()) return files::Drives::defaults();
    files::Drives d;
    for (const auto& [letter, folder] : o.drives) d.map(letter, folder);
    return d;
}

// False when the limit passes first.
bool wait_for(const std::filesystem::path& path, std::chrono::seconds limit) {
    // A steady clock keeps the limit right when the system time is changed during the wait.
    const auto give_up = std::chrono::steady_clock::now() + limit;
    std::error_code ec;
    // With an error code, exists returns false instead of throwing, so a path that cannot be read
    // counts as not there yet. The path is tested before the time: one already present succeeds at
    // once, and one that appears during the last sleep still counts.
    while (!std::filesystem::exists(path, ec)) {
        if (std::chrono::steady_clock::now() >= give_up) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return true;
}

}  // namespace

int run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    Options o;
    try {
        // Parsing comes before any event is emitted, so a usage error leaves out empty.
        o = parse_options(args);
    } catch (const UsageError& e) {
        err << "stocktake-cli: " << e.what() << "\n" << kUsage;
        return 2;
    }

    // Flushed line by line, so that a reader at the other end of a pipe sees the events so far
    // while a wait blocks.
    auto emit = [&out](const std::string& line) { out << line << '\n' << std::flush; };
    steps::ScriptedOperator op;
    for (const std::string& a : o.answers) op.add_answer(a);
    op.on_event = [&](const steps::Event& e) { emit(event_line(e)); };

    try {
        files::FileSystem fs(drives_of(o));
        steps::Clock clock = steps::system_clock();
        // The clock then stands still: each call returns the same moment. wait_for keeps its own
        // time and is not affected.
        if (o.now) clock = [t = *o.now] { return t; };
        steps::Desktop desktop{o.desktop, [&](const std::string& path) { emit(shortcut_line(path)); }};
        // A printout is recorded with the pages it would print, or written as a PDF (--print-to).
        // A preview is told as an event among the questions.
        auto previewed = [&](const print::Printout& p) { op.record_preview(p.file); };
        steps::RecordingPrinter recording;
        // Counts pages with the same paginate that the PDF printer paints from.
        recording.count_pages = [](const print::Printout& p) { return int(print::paginate(p).pages.size()); };
        recording.on_print = [&](const print::Printout& p, int pages) { emit(print_line(p.file, std::nullopt, pages)); };
        recording.on_preview = previewed;
        std::unique_ptr<steps::Printer> pdf;
        if (o.print_to)
            pdf = pdf_printer(
                *o.print_to,
                [&](const std::string& file, const std::optional<std::string>& path, int pages) { emit(print_line(file, path, pages)); },
                previewed);
        // The cast gives both branches the type steps::Printer&, so the reference binds to the
        // chosen object itself.
        steps::Printer& printer = pdf ? *pdf : static_cast<steps::Printer&>(recording);
        // Command lines are reported, never run: the archive fallbacks are Windows programs, and a
        // scripted run gives the same events on every machine and opens no window. Nothing being
        // left running, button 7's waits for them end at once.
        steps::RecordingShell shell;
        shell.on_start = [&](const std::vector<std::string>& argv) {
            emit(command_line(files::windows_command_line(argv)));
        };
        shell.on_reveal = [&](const std::filesystem::path& item) { emit(reveal_line(files::utf8_of(item))); };
        // What the window is given is declared before it and so is destroyed after it.
        app::PlainWindow window(op, fs, printer, shell, clock, desktop);
        // Set before load, so that a title set while loading is reported too.
        window.form.title_changed = [&](const std::string& title) { emit(title_line(title)); };
        window.load();
        for (const Action& a : o.actions) {
            switch (a.kind) {
                case Action::Kind::Select: window.select(a.number); break;
                case Action::Kind::Type: window.type(a.text); break;
                case Action::Kind::Custom:
                    // A refused entry ends the run here; the events already written stay, and
                    // later actions do not run.
                    if (!window.custom(a.text)) {
                        err << "stocktake-cli: custom: the custom store box is hidden (select the entry "
                            << steps::kCustomStore << " first)\n";
                        return 2;
                    }
                    break;
                case Action::Kind::Click: window.click(a.number); break;
                case Action::Kind::Wait:
                    // The path is looked up directly on this machine, not through fs and its
                    // drives.
                    if (!wait_for(files::native_path(a.text), std::chrono::seconds(o.wait_limit_seconds))) {
                        err << "stocktake-cli: wait: " << a.text << " did not appear within " << o.wait_limit_seconds
                            << " seconds (--wait-limit)\n"
                            << kUsage;
                        return 2;
                    }
                    break;
            }
        }
    } catch (const steps::WrongScriptedAnswer& wrong) {
        err << "stocktake-cli: --answer " << wrong.answer << " does not answer the " << wrong.box
            << " (a question takes yes, no or cancel; an input box text:STRING or cancel)\n";
        return 2;
    } catch (const steps::NoScriptedAnswer&) {
        err << "stocktake-cli: a question found no scripted answer (--answer)\n";
        return 3;
    } catch (const std::exception& e) {
        // Handlers are tried in order, so this general one stays last and leaves statuses 2 and 3
        // to those above.
        err << "stocktake-cli: " << e.what() << "\n";
        return 1;
    }
    return 0;
}

}  // namespace cli
