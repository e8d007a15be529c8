#pragma once
// The first action of buttons 2 to 7: no step runs before button 1 has made a workspace.
#include "steps/common/step_env.h"

namespace app {

// True when button (2 to 7) may run; otherwise the person has been told why not.
bool workspace_guard(int button, const steps::StepEnv& env);

}  // namespace app
