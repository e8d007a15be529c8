#include "element_runs.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <cstring>

#include "outside/reading/read_error.h"

namespace xlsx {

using reading::damaged;

namespace {

bool name_end(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '>' || c == '/'; }

// The end of the tag that starts at `from` ('>' outside quoted attribute values), or npos.
std::size_t tag_end(const std::string& xml, std::size_t from) {
    char quote = 0;
    for (std::size_t i = from; i < xml.size(); ++i) {
        char c = xml[i];
        if (quote) {
            if (c == quote) quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '>') {
            return i;
        }
    }
    return std::string::npos;
}

}  // namespace

ElementRuns::ElementRuns(std::string_view container, std::string_view element, std::string_view part, Run run)
    : container_(container), element_(element), part_(part), run_(std::move(run)) {}

void ElementRuns::feed(std::string_view piece) {
    switch (stage_) {
    case Stage::Before:
        text_ += piece;
        find_open(false);
        if (stage_ == Stage::Inside) cut_runs();
        break;
    case Stage::Inside:
        text_ += piece;
        cut_runs();
        break;
    case Stage::After: outside_ += piece; break;
    }
}

std::string ElementRuns::finish() {
    if (stage_ == Stage::Before) {
        find_open(true);
        if (stage_ == Stage::Before) return std::move(text_);
    }
    if (stage_ == Stage::Inside) damaged(part_, container_ + " 没有结束标记");
    return std::move(outside_);
}

// Looks for <container> or <prefix:container> in text_, from where the last look stopped. A tag
// cut by the end of the text so far is looked at again when more has come; one that never ends
// (hostile text may be endless) is damage.
void ElementRuns::find_open(bool at_end) {
    std::size_t at = scanned_;
    while ((at = text_.find(container_, at)) != std::string::npos) {
        std::size_t after = at + container_.size();
        if (after >= text_.size()) break;
        if (!name_end(text_[after]) || at == 0) {
            at = after;
            continue;
        }
        std::size_t lt = at - 1;
        if (text_[lt] == ':') {
            while (lt > 0 && text_[lt] != '<' && !name_end(text_[lt])) --lt;
        }
        if (text_[lt] != '<') {
            at = after;
            continue;
        }
        std::size_t gt = tag_end(text_, after);
        if (gt == std::string::npos) {
            if (at_end || text_.size() - after > kLongestTag) damaged(part_, container_ + " 标记不完整");
            scanned_ = at;
            return;
        }
        std::string prefix = text_.substr(lt + 1, at - lt - 1);
        outside_ = text_.substr(0, lt);
        if (text_[gt - 1] == '/') {  // <sheetData/>
            stage_ = Stage::After;
            outside_.append(text_, gt + 1);
            text_.clear();
            return;
        }
        open_ = "<" + prefix + element_;
        close_ = "</" + prefix + container_;
        stage_ = Stage::Inside;
        text_.erase(0, gt + 1);
        scanned_ = searched_ = 0;
        return;
    }
    scanned_ = at != std::string::npos ? at : text_.size() - std::min(text_.size(), container_.size());
}

// Hands on the content up to the last element start, or all of it once the end tag has come.
void ElementRuns::cut_runs() {
    std::size_t close = find_close();
    if (close != std::string::npos) {
        std::size_t gt = text_.find('>', close);
        if (gt == std::string::npos) {
            if (text_.size() - close > kLongestTag) damaged(part_, container_ + " 没有结束标记");
            scanned_ = close;
            return;
        }
        hand_on(close);
        outside_.append(text_, gt + 1);
        text_.clear();
        text_.shrink_to_fit();
        stage_ = Stage::After;
        return;
    }
    std::size_t last = last_element();
    if (last != std::string::npos && last > 0) {
        hand_on(last);
        text_.erase(0, last);
    }
    // From a little before the end: an end tag or an element start cut by the piece's end.
    scanned_ = text_.size() - std::min(text_.size(), close_.size());
    searched_ = text_.size() - std::min(text_.size(), open_.size());
}

// The container's end tag from where the last look stopped, or npos: a search that does not
// stop at every '<' of the rows (glibc's memmem; elsewhere Boyer-Moore-Horspool).
std::size_t ElementRuns::find_close() const {
    if (scanned_ >= text_.size()) return std::string::npos;
#if defined(__GLIBC__)
    const void* at = ::memmem(text_.data() + scanned_, text_.size() - scanned_, close_.data(), close_.size());
    return at ? std::size_t(static_cast<const char*>(at) - text_.data()) : std::string::npos;
#else
    const std::boyer_moore_horspool_searcher search(close_.begin(), close_.end());
    auto at = std::search(text_.begin() + std::ptrdiff_t(scanned_), text_.end(), search);
    return at == text_.end() ? std::string::npos : std::size_t(at - text_.begin());
#endif
}

void ElementRuns::hand_on(std::size_t end) {
    std::size_t at = 0;
    while (at < end) {
        std::size_t stop = end - at > kRunBytes ? next_element(at + kRunBytes, end) : end;
        run_(text_.data() + at, stop - at);
        at = stop;
    }
}

// The first element start at or after `from`, or `limit`.
std::size_t ElementRuns::next_element(std::size_t from, std::size_t limit) const {
    while (from < limit) {
        std::size_t at = text_.find(open_, from);
        if (at == std::string::npos || at >= limit) return limit;
        std::size_t after = at + open_.size();
        if (after < limit && name_end(text_[after])) return at;
        from = after;
    }
    return limit;
}

// The last element start in the text not searched before (one row may span many pieces), or npos.
std::size_t ElementRuns::last_element() const {
    std::string_view fresh = std::string_view(text_).substr(std::min(searched_, text_.size()));
    std::size_t at = fresh.size();
    while (at > 0) {
        at = fresh.rfind(open_, at - 1);
        if (at == std::string_view::npos) return std::string::npos;
        std::size_t after = searched_ + at + open_.size();
        if (after < text_.size() && name_end(text_[after])) return searched_ + at;
    }
    return std::string::npos;
}

}  // namespace xlsx
