#pragma once
// What a stage of button 2 (collecting, summing) hands back: its result, or nothing after its own
// message. The message was a warning (nothing to do, the step still completes) or an error report
// (the step ends in red and never says it succeeded).
#include <optional>
#include <utility>

namespace steps::precount {

template <typename T>
class StageResult {
public:
    StageResult(T value) : value_(std::move(value)) {}
    static StageResult after_warning() { return StageResult(false); }
    static StageResult after_error_report() { return StageResult(true); }

    explicit operator bool() const { return value_.has_value(); }
    T& operator*() { return *value_; }
    const T& operator*() const { return *value_; }
    T* operator->() { return &*value_; }
    const T* operator->() const { return &*value_; }
    bool error_reported() const { return error_reported_; }

    // The same ending, for a stage whose result is of another type.
    template <typename U>
    StageResult<U> ending_as() const {
        return error_reported_ ? StageResult<U>::after_error_report() : StageResult<U>::after_warning();
    }

private:
    explicit StageResult(bool error_reported) : error_reported_(error_reported) {}
    std::optional<T> value_;
    bool error_reported_ = false;
};

}  // namespace steps::precount
