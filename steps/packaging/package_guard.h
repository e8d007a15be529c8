#pragma once
// Button 7's guard: it packs what the workspace holds, so the folder itself must still be there.
// (Buttons 2 to 6 share steps::workspace_guard, which tests the context's text only.)
#include "steps/common/step_env.h"

namespace steps {

// True when button 7 may run; otherwise the person has been told to run step 1 first.
bool package_guard(const StepEnv& env);

}  // namespace steps
