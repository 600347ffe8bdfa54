/*
 * Writes HTML tables into a Report. Writer's constructor adds the opening tag and passes
 * "</table>" to Opened; Close calls Closed and then adds "</table>" with any text that follows it.
 */
#include "core/ReportTable.h"

#include "core/Report.h"

namespace ReportTable {

std::string Opening(int border) {
    return "<table border=\"" + std::to_string(border) + "\" cellspacing=\"0\" cellpadding=\"4\">";
}

std::string Cell(std::string_view html) {
    std::string cell = "<td><center>";
    cell.append(html).append("</center></td>");
    return cell;
}

std::string HeadingCell(std::string_view html) {
    std::string cell = "<td><b><center>";
    cell.append(html).append("</center></b></td>");
    return cell;
}

Writer::Writer(Report& report, int border) : m_report(report) {
    m_report.AddHTML(Opening(border));
    m_report.Opened("</table>");
}

void Writer::AddRow(const std::vector<std::string>& cells) {
    if (cells.empty()) {
        m_report.AddHTML("<tr></tr>");
        return;
    }
    // AddRow makes one AddHTML call per cell, the first carrying "<tr>" and the last "</tr>";
    // AddRowLine sends the whole row in a single call.
    for (std::size_t i = 0; i < cells.size(); ++i)
        m_report.AddHTML((i == 0 ? "<tr>" : "") + cells[i] +
                         (i + 1 == cells.size() ? "</tr>" : ""));
}

void Writer::AddRowLine(const std::vector<std::string>& cells) {
    std::string line = "<tr>";
    for (const std::string& cell : cells)
        line += cell;
    m_report.AddHTML(line + "</tr>");
}

void Writer::Close(std::string_view after) {
    std::string line = "</table>";
    line.append(after);
    m_report.Closed();
    m_report.AddHTML(line);
}

} // namespace ReportTable
