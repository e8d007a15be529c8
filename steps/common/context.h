#pragma once
// The stocktake context: set by button 1 once the workspace tree exists, read by every later step.
#include <string>

namespace steps {

struct StocktakeContext {
    std::string 盘点文件夹名;  // 星河机场店 2024-03-05 盘点
    std::string 当前门店名;    // 星河机场店
    std::string 盘点根路径;    // D:\星河机场店 2024-03-05 盘点
};

}  // namespace steps
