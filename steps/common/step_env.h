#pragma once
// What a step receives: the stocktake context, the person, the files and the clock.
#include "clock.h"
#include "context.h"
#include "operator.h"
#include "outside/files/files.h"

namespace steps {

struct StepEnv {
    const StocktakeContext& context;
    Operator& op;
    const files::FileSystem& files;
    Clock clock;
};

}  // namespace steps
