#pragma once
// A part's XML as it arrives in pieces, cut into runs of whole elements of one kind (the rows of
// <sheetData>, the items of <sst>), each handed on to be parsed as a fragment of its own: neither
// the whole text nor the whole DOM of a large part exists at once. The text around the container
// is kept, to be parsed whole at the end.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace xlsx {

class ElementRuns {
public:
    // `run` gets text that holds whole elements only (and what lies between them); it may parse
    // it in place.
    using Run = std::function<void(char* text, std::size_t size)>;
    // `container` and `element` are local names ("sheetData", "row"); a prefix on the container
    // ("x:sheetData") is expected on the element too. `part` names the part in messages.
    ElementRuns(std::string_view container, std::string_view element, std::string_view part, Run run);

    void feed(std::string_view piece);
    // The text outside the container, or all of it when there was none. A container left open
    // is a damaged part.
    std::string finish();
    bool found() const { return stage_ != Stage::Before; }  // the container
    // The text before the container's open tag, once it is found and until its end tag comes.
    const std::string& before() const { return outside_; }

    // Runs are cut at element starts once they reach this size. Small, so that a run's DOM (about
    // five times its text) stays under what the C allocator keeps when it is freed (128 KB at the
    // top of the heap by default): larger runs had their memory handed back to the system and
    // faulted in again for the next run, which cost more than the parse.
    static constexpr std::size_t kRunBytes = std::size_t(16) << 10;
    // A tag is a few bytes; one that has not ended after this much text never will.
    static constexpr std::size_t kLongestTag = std::size_t(1) << 20;

private:
    enum class Stage { Before, Inside, After };
    void find_open(bool at_end);
    void cut_runs();
    std::size_t find_close() const;
    void hand_on(std::size_t end);  // text_[0, end) in runs of about kRunBytes
    std::size_t next_element(std::size_t from, std::size_t limit) const;
    std::size_t last_element() const;

    std::string container_, element_, part_;
    Run run_;
    Stage stage_ = Stage::Before;
    std::string text_;     // Before: all so far; Inside: the content not handed on yet
    std::string outside_;  // before the container's open tag, then after its end tag
    std::size_t scanned_ = 0;   // where the look for the open or the end tag goes on
    std::size_t searched_ = 0;  // where the look for the last element start goes on
    std::string open_, close_;  // "<x:row", "</x:sheetData"
};

}  // namespace xlsx
