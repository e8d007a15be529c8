#pragma once
// What a step receives: the stocktake context, the person, the printer, the files, the shell and
// the clock.
#include "clock.h"
#include "context.h"
#include "operator.h"
#include "outside/files/files.h"
#include "outside/files/shell.h"
#include "printer.h"

namespace steps {

struct StepEnv {
    const StocktakeContext& context;
    Operator& op;
    const files::FileSystem& files;
    Clock clock;
    Printer& printer;
    files::Shell& shell;
};

}  // namespace steps
