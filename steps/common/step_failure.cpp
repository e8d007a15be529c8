#include "step_failure.h"

#include <exception>
#include <new>

#include "operator.h"

namespace steps {

StepFailure current_failure() {
    try {
        throw;
    } catch (const OperatorStopped&) {
        throw;
    } catch (const outside::Failure& f) {
        return {f.number(), f.description()};
    } catch (const std::bad_alloc&) {
        return {kOutOfMemory, "内存不足"};
    } catch (...) {
        // A library's own text is English and means nothing to the staff.
        return {kInternalError, "内部错误"};
    }
}

}  // namespace steps
