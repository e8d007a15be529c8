#pragma once
// Button 7's workspace: the step's workspace with its results folder and archive named, the step's
// clock fixed.
#include <filesystem>
#include <string>
#include <vector>

#include "tests/steps/common/temp_workspace.h"

namespace pack_test {

namespace fs = std::filesystem;

class PackWorkspace : public step_test::TempWorkspace {
public:
    explicit PackWorkspace(const std::string& store = "星河机场店")
        : TempWorkspace(store + " 2024-03-05 盘点", store) {}

    steps::StepEnv env() { return env_at(steps::LocalTime{2025, 9, 24, 7, 13, 54}); }
    std::string results() const { return root() + "\\处理结果"; }
    std::string archive() const { return "D:\\盘点打包\\" + context().盘点文件夹名 + ".zip"; }
};

using step_test::answered_trace;

}  // namespace pack_test
