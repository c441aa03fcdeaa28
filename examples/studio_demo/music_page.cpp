#include "pages.hpp"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace studio {

namespace {

constexpr std::array<const char*, 5> tracks{
    "01    Far Beacon                 Veyra Ensemble",
    "02    Glass Horizon              Studio Session",
    "03    Afterglow                  Instrumental",
    "04    Blue Orbit                 Demo track",
    "05    Still Water                Ambient",
};

// The rows a search keeps, in track order, and the track each row shows.
struct Shown {
    std::vector<std::string> rows;
    std::vector<int> tracks;
};

Shown search_tracks(const std::string& search) {
    Shown shown;
    for (std::size_t i = 0; i < tracks.size(); ++i) {
        if (!search.empty() && std::string_view(tracks[i]).find(search) == std::string::npos)
            continue;
        shown.rows.emplace_back(tracks[i]);
        shown.tracks.push_back(static_cast<int>(i));
    }
    return shown;
}

// The row showing the track, or -1 (no row highlighted) while the search hides it.
int row_of(const Shown& shown, int track) {
    for (std::size_t row = 0; row < shown.tracks.size(); ++row)
        if (shown.tracks[row] == track)
            return static_cast<int>(row);
    return -1;
}

} // namespace

void music_page(Canvas& canvas, Ui& ui, const Theme& theme, Demo& demo) {
    ui.panel({36, 182, 684, 542}, "音乐播放器 / Local UI sample", true);
    ui.text_field("search", {60, 241, 618, 36}, demo.search, "搜索曲目");
    // The selection is a track, so it stays with the track as the search changes.
    const Shown shown = search_tracks(demo.search);
    int row = row_of(shown, demo.list);
    if (ui.list("tracks", {60, 295, 618, 252}, shown.rows, row, 46))
        demo.list = shown.tracks[static_cast<std::size_t>(row)];
    ui.checkbox("favorite", {60, 568, 350, 32}, "收藏当前曲目", demo.favorite);
    ui.button("previous", {60, 624, 130, 40}, "上一首");
    ui.button("play", {202, 624, 130, 40}, "播放 / 暂停");
    ui.button("next", {344, 624, 130, 40}, "下一首");
    ui.slider("music-volume", {490, 623, 188, 40}, demo.value, 0, 1);
    canvas.text("示例仅展示 UI 交互，不内置音频或播放器。", {60, 689}, 12, theme.text_muted, 400);
}

} // namespace studio
