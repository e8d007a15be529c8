#pragma once
// Buttons 2 to 7. Each step's handler, where its library is built, runs from its own workspace
// guard to its end; a button whose step is not built yet answers with the guard only.
#include "steps/common/step_env.h"

namespace app {

void run_step_button(int button, const steps::StepEnv& env);

}  // namespace app
