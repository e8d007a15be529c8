#pragma once
// The controls that the window's handlers read and write: the store choice, the custom-store box
// and the step buttons' captions. The Qt window implements it with its widgets; stocktake-cli and
// the tests with PlainForm.
#include <array>
#include <string>
#include <vector>

#include "steps/workspace/store_choice.h"

namespace app {

inline constexpr const char* kApplicationTitle = "晨溪优选-E店通盘点软件v1.0";
inline const std::vector<std::string> kStoreList = {"星河机场店", "银沙湾店", "云川国际到达店",
                                                    "云川国内出发店", steps::kCustomStore};

// The seven step buttons in the order of the stocktake, with their captions at design time.
struct StepButton {
    const char* name;
    const char* caption;
};
inline constexpr std::array<StepButton, 7> kStepButtons{{
    {"生成盘点文件夹", "1、生成盘点文件夹"},
    {"预盘单合并处理", "2、预盘单合并处理"},
    {"生成电子货架表", "3、生成电子货架表"},
    {"盘点报表盘点差异处理", "4、盘点报表盘点差异处理"},
    {"复盘差异处理", "5、盘点报表-复盘差异处理"},
    {"盘点结束店铺自查处理", "6、盘点结束店铺自查处理"},
    {"打包盘点文件", "7、打包压缩数据"},
}};

enum class BoxBackground { ButtonFace, White };

// Beside what button 1 reads (steps::StoreChoice), what the load and the selection handler set.
class StoreForm : public steps::StoreChoice {
public:
    virtual void set_store_list(const std::vector<std::string>& entries) = 0;
    // Selects a list entry; the caller runs the selection handler.
    virtual void select_store(int index) = 0;
    virtual void set_custom_text(const std::string& text) = 0;
    virtual void set_custom_box(bool enabled, bool visible, BoxBackground background) = 0;
    // button: 1 to 7; CR LF in the caption is a line break.
    virtual void set_caption(int button, const std::string& caption) = 0;
    // The window's title: kApplicationTitle, then " - " and the workspace's folder once one is set.
    virtual void set_title(const std::string& title) = 0;
};

}  // namespace app
