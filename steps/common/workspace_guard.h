#pragma once
// The first action of buttons 2 to 6: they refuse to run before button 1 has made a workspace.
#include "step_env.h"

namespace steps {

// False, after telling the operator to create the folder first, when the context names no
// workspace. Tests only the text: a workspace deleted on disk passes, and the step then reports
// its own missing folder or file.
bool workspace_guard(const StepEnv& env);

}  // namespace steps
