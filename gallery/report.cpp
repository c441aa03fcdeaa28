/*
 * Judges a render-all run against the control registry. Each registered name goes into the
 * rendered or not-rendered list by whether it was painted, keeping registry order. The rendered
 * list and the figures become a one-line JSON report, and the file is written in a separate call.
 */
#include "gallery/report.hpp"

#include "catalogue/control_catalogue.hpp"
#include "gallery/gallery.hpp"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace gallery {

namespace {

// Fixed at six: four pickers, the table editor and the command palette.
constexpr int overlay_screenshots = 6;

std::string report_text(const std::vector<std::string>& names, const RenderFigures& figures) {
    std::ostringstream out;
    out << "{\"version\":\"" << version << "\",\"width\":" << figures.width
        << ",\"height\":" << figures.height
        << ",\"galleryScreenshots\":" << figures.gallery_screenshots
        << ",\"overlayScreenshots\":" << overlay_screenshots << ",\"controls\":[";
    for (std::size_t i = 0; i < names.size(); ++i)
        out << (i ? "," : "") << '"' << names[i] << '"';
    out << "],\"renderedControlCount\":" << names.size()
        << ",\"tint\":0,\"blur\":0,\"sigma\":0,\"refractionChangedPixels\":"
        << figures.changed_pixels << "}";
    return out.str();
}

} // namespace

Verdict judge(const std::set<std::string, std::less<>>& painted, const RenderFigures& figures) {
    Verdict verdict;
    const auto& rows = veyra::ui::control_registry();
    for (const auto& row : rows) {
        auto& list = painted.count(row.name) ? verdict.rendered : verdict.not_rendered;
        list.emplace_back(row.name);
    }
    verdict.report = report_text(verdict.rendered, figures);
    const bool complete = verdict.rendered.size() == rows.size();
    // The comparison is strict: exactly 1000 changed pixels gives exit code 2.
    const bool refracted = figures.changed_pixels > required_changed_pixels;
    verdict.exit_code = complete && refracted ? 0 : 2;
    return verdict;
}

void write_report(const std::filesystem::path& path, const std::string& text) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file)
        throw std::runtime_error("Cannot open gallery-report.json");
    file << text;
    file.close();
    // Checking again after close catches a failed write that only shows up when the buffer is
    // flushed.
    if (!file)
        throw std::runtime_error("Cannot write gallery-report.json");
}

} // namespace gallery
