#pragma once
// Buttons 2 to 7: the workspace guard, then the step's own handler where its library is built.
#include "steps/common/step_env.h"

namespace app {

void run_step_button(int button, const steps::StepEnv& env);

}  // namespace app
