/*
 * Holds the main window as one constant: a table of every control, one row per control in the
 * column order noted above it, and a window record that points at that table through a span. A
 * row's parent column holds another row's name, or is empty for the window's client area. The tab
 * column numbers the tab stops 0 to 22, each once, with -1 for controls that take no stop. The
 * timer and the two Word rows have zero size and stacking -1, so none of them is visible.
 */
#include "window/window_description.h"

#include <array>

namespace sumwick {
namespace {

using K = ControlKind;
using H = Handler;
using L = ControlLook;

// These parent names spell the same text as the name column of the three GroupBox rows, so a
// renamed group box must change its constant too. The second group box is itself a child of the
// first, so its radio buttons sit two levels deep.
constexpr std::string_view kGroup1 = "分组框1";
constexpr std::string_view kGroup2 = "分组框2";
constexpr std::string_view kGroup3 = "分组框3";

// name, kind, parent, left, top, width, height, caption, checked, stacking, tab, event, interval, look
constexpr std::array kControls = std::to_array<ControlDescription>({
    {"图片框1", K::PictureBox, "", -13, -7, 566, 100, "", false, 3, -1, H::None, 0, L::Default},
    {"分组框1", K::GroupBox, "", 0, 88, 553, 178, "", false, 4, -1, H::None, 0, L::Default},
    {"标签1", K::Label, kGroup1, 145, 15, 256, 24, "生成范围从：               到            ", false, 18, -1, H::None, 0, L::Default},
    {"编辑框1", K::EditBox, kGroup1, 218, 17, 80, 20, "1", false, 17, 0, H::None, 0, L::WhiteOnBlackCentred},
    {"编辑框2", K::EditBox, kGroup1, 327, 17, 80, 20, "100", false, 16, 1, H::None, 0, L::WhiteOnBlackCentred},
    {"选择框7", K::CheckBox, kGroup1, 505, 44, 44, 39, "加减乘除混合", false, 9, 8, H::SelectQuestionKind, 0, L::Default},
    {"选择框1", K::CheckBox, kGroup1, 6, 52, 48, 24, "加法", true, 15, 2, H::SelectQuestionKind, 0, L::Default},
    {"选择框11", K::CheckBox, kGroup1, 62, 52, 69, 24, "逆向加法", false, 2, 20, H::SelectQuestionKind, 0, L::Default},
    {"选择框8", K::CheckBox, kGroup1, 143, 52, 74, 24, "连续加法", false, 6, 11, H::SelectQuestionKind, 0, L::Default},
    {"选择框3", K::CheckBox, kGroup1, 226, 52, 48, 24, "乘法", false, 13, 4, H::SelectQuestionKind, 0, L::Default},
    {"选择框4", K::CheckBox, kGroup1, 282, 52, 48, 24, "除法", false, 12, 5, H::SelectQuestionKind, 0, L::Default},
    {"选择框10", K::CheckBox, kGroup1, 338, 52, 48, 24, "分数", false, 3, 19, H::SelectQuestionKind, 0, L::Default},
    {"选择框5", K::CheckBox, kGroup1, 393, 52, 48, 24, "加减混合", false, 7, 10, H::SelectQuestionKind, 0, L::Default},
    {"选择框6", K::CheckBox, kGroup1, 449, 52, 48, 24, "乘除混合", false, 8, 9, H::SelectQuestionKind, 0, L::Default},
    {"选择框9", K::CheckBox, kGroup1, 143, 75, 82, 32, "连续加减法", false, 5, 12, H::SelectQuestionKind, 0, L::Default},
    {"选择框13", K::CheckBox, kGroup1, 236, 78, 48, 24, "分解", false, 0, 22, H::SelectQuestionKind, 0, L::Default},
    {"选择框2", K::CheckBox, kGroup1, 6, 80, 48, 24, "减法", false, 14, 3, H::SelectQuestionKind, 0, L::Default},
    {"选择框12", K::CheckBox, kGroup1, 62, 80, 69, 24, "逆向减法", false, 1, 21, H::SelectQuestionKind, 0, L::Default},
    {"分组框2", K::GroupBox, kGroup1, 2, 116, 114, 59, "生成题数：", false, 4, -1, H::None, 0, L::Default},
    {"单选框1", K::RadioButton, kGroup2, 8, 17, 48, 17, "18题", true, 0, 15, H::None, 0, L::Default},
    {"单选框2", K::RadioButton, kGroup2, 63, 17, 48, 17, "24题", false, 1, 14, H::None, 0, L::Default},
    {"单选框3", K::RadioButton, kGroup2, 8, 37, 48, 17, "30题", false, 2, 13, H::None, 0, L::Default},
    {"超级按钮1", K::GenerateButton, kGroup1, 162, 116, 228, 54, "生 成 题 库", false, 11, 6, H::GenerateWorksheet, 0, L::Default},
    {"编辑框19", K::EditBox, kGroup1, 552, 24, 80, 20, "", false, 10, 7, H::None, 0, L::OutOfSight},
    {"时钟1", K::Timer, kGroup1, 0, 0, 0, 0, "", false, -1, -1, H::TickClock, 1000, L::Default},
    {"分组框3", K::GroupBox, "", 437, 204, 114, 59, "小数点选择：", false, 0, -1, H::None, 0, L::Default},
    {"单选框4", K::RadioButton, kGroup3, 8, 17, 84, 17, "不加小数点", true, 1, 17, H::None, 0, L::Default},
    {"单选框5", K::RadioButton, kGroup3, 8, 37, 104, 17, "加    位小数点", false, 2, 16, H::None, 0, L::Default},
    {"编辑框3", K::EditBox, kGroup3, 39, 35, 22, 20, "2", false, 0, 18, H::None, 0, L::OneCharDigitsAndMinus},
    {"状态条1", K::StatusBar, "", 0, 266, 392, 20, "", false, 2, -1, H::None, 0, L::Default},
    {"超级链接框1", K::LinkLabel, "", 406, 268, 136, 17, "Brenlow软件：", false, 1, -1, H::None, 0, L::Default},
    {"Word程序", K::WordApplication, "", 0, 0, 0, 0, "", false, -1, -1, H::None, 0, L::Default},
    {"Word文档集", K::WordDocuments, "", 0, 0, 0, 0, "", false, -1, -1, H::None, 0, L::Default},
});

// Fields in order: title, outer size, client size, the two font heights, the created and
// willBeDestroyed handlers, the clock and hint pane widths, the hint, the button tip and the
// controls. The sizes agree with the header: 551 + 2×3 = 557 wide and 286 + 25 + 2×3 = 317 high.
// The status bar's top of 266 plus its height of 20 ends at 286, the client area's bottom edge.
constexpr WindowDescription kMainWindow{
    "Velmora系列软件之 --- Sumwick V1.8",
    557,
    317,
    551,
    286,
    12,
    16,
    H::ResetRunState,
    H::VisitMakerPage,
    188,
    170,
    " 不要让童年太累...",
    "汇聚全国各大院校百万数学题库，随机抽取，生成每篇作业题目皆不相同！",
    kControls,
};

}  // namespace

// The object has static storage, so the returned reference, its string views and its control span
// stay valid for the whole run.
const WindowDescription& mainWindowDescription() { return kMainWindow; }

}  // namespace sumwick
