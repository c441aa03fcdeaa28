/*
 * Lays out the demo's controls page: one panel of labelled controls, each bound to a field of Demo
 * so its value lasts across frames, and a reset button that restores the name, the volume and the
 * step.
 */
#include "pages.hpp"

#include "core/percent.hpp"

#include <string>
#include <vector>

namespace studio {

void controls_page(Ui& ui, Demo& demo) {
    ui.panel({36, 182, 684, 542}, "交互控件 / Native widgets", true);
    ui.label({60, 242, 100, 24}, "昵称", 0);
    ui.text_field("name", {164, 233, 420, 38}, demo.name, "请输入昵称");
    ui.toggle("notification", {60, 289, 618, 34}, "允许通知", demo.toggle);
    ui.checkbox("sync", {60, 336, 300, 34}, "跨设备同步", demo.checkbox);
    // Rebuilt every frame from demo.value, so the label follows the slider below.
    ui.label({60, 390, 180, 24}, "音量 / " + std::to_string(whole_percent(demo.value)) + "%", 0);
    ui.slider("volume", {240, 381, 440, 36}, demo.value, 0, 1);
    ui.label({60, 441, 180, 24}, "渲染质量", 0);
    static const std::vector<std::string> qualities{"关闭抗锯齿", "标准抗锯齿", "高质量抗锯齿"};
    ui.combo("quality", {240, 430, 440, 38}, qualities, demo.combo);
    ui.label({60, 491, 180, 24}, "数值步进", 0);
    ui.number_field("number", {240, 480, 240, 38}, demo.step, 0, 100, 1);
    ui.radio("radio/a", {60, 541, 260, 36}, "本地模式", 0, demo.radio);
    ui.radio("radio/b", {350, 541, 260, 36}, "同步模式", 1, demo.radio);
    if (ui.button("reset", {60, 605, 180, 42}, "恢复默认")) {
        demo.name = "Veyra Studio";
        demo.value = 0.68f;
        demo.step = 8;
    }
    ui.progress({274, 622, 396, 8}, demo.value);
    // Given the reset button's own rectangle, so the tip belongs to that button.
    ui.tooltip({60, 605, 180, 42}, "恢复昵称、音量和步进值");
}

} // namespace studio
