#pragma once

#include <string>
#include <string_view>
#include <vector>

class Report;

// The tables of the report, in the markup every analysis has always written: the opening tag on
// a line of its own; a row one line a cell, "<tr>" leading the line of its first cell and "</tr>"
// ending the line of its last (or the whole row on one line, where an analysis writes it so);
// "</table>" to close. Cells centre their text; heading cells are bold as well. The pieces serve
// the tables that lay their lines out in their own way.
namespace ReportTable {

// Every table has border 2 but the codon usage table, which has always had the thinner 1.
constexpr int kBorder = 2;
std::string Opening(int border = kBorder);
// "<td><center>html</center></td>"
std::string Cell(std::string_view html);
// "<td><b><center>html</center></b></td>"
std::string HeadingCell(std::string_view html);

class Writer {
public:
    // Writes the opening tag, and tells the report the table is open until Close, so that a
    // stop in between closes it.
    explicit Writer(Report& report, int border = kBorder);

    // A row one line a cell.
    void AddRow(const std::vector<std::string>& cells);
    // A row on one line.
    void AddRowLine(const std::vector<std::string>& cells);
    // "</table>", followed on its line by after ("<hr>", "<p>").
    void Close(std::string_view after = {});

private:
    Report& m_report;
};

} // namespace ReportTable
