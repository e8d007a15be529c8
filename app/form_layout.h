#pragma once
// The form's design in twips (1/1440 inch), the same for every face: the window's client area,
// each control's place in its container, and the keyboard order. A face scales the twips by its
// screen's dpi (15 twips make a pixel at 96 dpi).
#include <array>
#include <cstdint>

#include "steps/common/operator.h"

namespace app {

struct TwipsRect {
    int left, top, width, height;
};

inline constexpr int kFormWidth = 7665, kFormHeight = 8835;

// The controls other than the step buttons: name, place, and the frame that holds it (or none).
struct FormControl {
    const char* name;
    TwipsRect place;
};
inline constexpr FormControl kStatusLabel{"StatusLabel", {2280, 240, 6855, 255}};
inline constexpr FormControl kStoreLabel{"请选择门店", {360, 600, 1455, 375}};
inline constexpr FormControl kStoreChoice{"门店选择", {2040, 600, 2415, 300}};
inline constexpr FormControl kCustomStoreBox{"自定义门店输入", {2040, 1440, 2295, 495}};
inline constexpr FormControl kFrame1{"Frame1", {120, 1920, 7455, 1935}};
inline constexpr FormControl kLabel1{"Label1", {1440, 1440, 4815, 375}};  // inside Frame1
inline constexpr FormControl kFrame2{"Frame2", {120, 4200, 7455, 2175}};
inline constexpr FormControl kPackFrame{"数据打包提示", {120, 6720, 7455, 1935}};

inline constexpr const char* kStatusLabelText = "Label1";
inline constexpr const char* kStoreLabelText = "请选择门店：";
inline constexpr const char* kStoreChoiceText = "请选择门店";
inline constexpr const char* kCustomStoreText = "请输入自定义门店名称";
inline constexpr const char* kLabel1Text = "★注意：此处3步骤为后面表格处理所必须依赖的文件";
inline constexpr const char* kFrame1Title = "生成数据";
inline constexpr const char* kFrame2Title = "表格处理";
inline constexpr const char* kPackFrameTitle = "打包数据";

// Buttons 1 to 6 lie on the form, above the frames; button 7 lies inside 数据打包提示.
inline constexpr int kStepButtonWidth = 1935, kStepButtonHeight = 735;
inline constexpr std::array<TwipsRect, 7> kStepButtonPlaces{{
    {480, 2280, kStepButtonWidth, kStepButtonHeight},
    {2880, 2280, kStepButtonWidth, kStepButtonHeight},
    {5280, 2280, kStepButtonWidth, kStepButtonHeight},
    {480, 4800, kStepButtonWidth, kStepButtonHeight},
    {2880, 4800, kStepButtonWidth, kStepButtonHeight},
    {5280, 4800, kStepButtonWidth, kStepButtonHeight},
    {360, 720, kStepButtonWidth, kStepButtonHeight},
}};

// The keyboard order after the store choice and the custom box: labels and frames hold places but
// never take the focus.
inline constexpr std::array<int, 7> kStepButtonTabOrder{3, 6, 2, 1, 5, 4, 7};

// The status line's colours as 0xRRGGBB: ready or working, success, failure.
inline constexpr std::uint32_t status_rgb(steps::StatusColour colour) {
    switch (colour) {
        case steps::StatusColour::Green: return 0x00FF00;
        case steps::StatusColour::Red: return 0xFF0000;
        case steps::StatusColour::Blue: break;
    }
    return 0x0000FF;
}

}  // namespace app
